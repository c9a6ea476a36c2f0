// Achievements list: one row per achievement, a filled badge where the account holds it.
#include "platform/achievements/achievements_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/text.h"
#include "levels/theme_manager.h"
#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/local/local_game_services.h"
#include "platform/ui/modal_layer.h"

using platform::ui::ModalLayer;

namespace {

std::string Localised(const std::string& english) {
  return AchievementsList::localise ? AchievementsList::localise(english) : english;
}

// The theme an achievement name starts with, as the menu titles it.
std::string ThemeTitle(const std::string& prefix) {
  static const std::pair<const char*, GameTheme> themes[] = {
      {"Classic", GameTheme::Normal}, {"Drive", GameTheme::Car},  {"Ice", GameTheme::Ice},
      {"Pyramids", GameTheme::Temple}, {"Multi", GameTheme::Multi}};
  for (const auto& [name, theme] : themes)
    if (prefix == name) return ThemeManager::Instance().GetTitle(theme);
  return prefix;
}

// "ClassicPack3Complete" -> "CLASSIC  PACK 3"; "Drive100Percent" -> "DRIVE  100%", both localised.
std::string RowLabel(const std::string& name) {
  const std::size_t pack = name.find("Pack");
  const std::string theme = Localised(ThemeTitle(name.substr(0, pack != std::string::npos ? pack : name.find("100"))));
  if (pack != std::string::npos) return theme + "  " + Localised("PACK") + " " + name.substr(pack + 4, 1);
  return theme + "  100%";
}

}  // namespace

AchievementsList* AchievementsList::Showing() {
  engine::Scene* scene = engine::Engine::Get().activeScene();
  return scene ? scene->FindObjectOfType<AchievementsList>() : nullptr;
}

bool AchievementsList::Show() {
  ModalLayer* layer = ModalLayer::Create("AchievementsList");
  if (!layer) return false;
  const auto& names = platform::AchievementNames();
  const float w = std::min(layer->width() - 0.5f, 6.5f);
  const float rowH = 0.27f;
  const float h = 1.3f + rowH * static_cast<float>(names.size()) + 0.35f;
  engine::Transform& card = layer->AddBox("Card", {0.0f, 0.0f}, {w, h}, platform::ui::kCardColour);
  auto* list = layer->gameObject().AddComponent<AchievementsList>();
  float y = h * 0.5f - 0.55f;
  int unlocked = 0;
  for (const char* name : names) unlocked += LocalGameServices::IsReported(platform::AchievementId(name)) ? 1 : 0;
  list->unlockedCount = unlocked;
  layer->AddText("Title", {0.0f, y}, Localised("ACHIEVEMENTS") + "  " + std::to_string(unlocked) + "/27", 0.4f,
                 platform::ui::kAccentColour, {w - 2.0f, 0.6f}, false, &card);  // clear of the close button
  list->closeButton = &layer->AddButton("Close", {w * 0.5f - 0.45f, h * 0.5f - 0.45f}, {0.55f, 0.55f}, "X", &card);
  y -= 0.75f;
  for (const char* name : names) {
    const bool done = LocalGameServices::IsReported(platform::AchievementId(name));
    const glm::vec4 ink = done ? platform::ui::kInkColour : glm::vec4(0.5f, 0.52f, 0.56f, 1.0f);
    engine::Transform& row = layer->AddBox(std::string("Row_") + name, {0.0f, y}, {w - 0.5f, rowH - 0.04f},
                                           done ? glm::vec4(1.0f, 0.93f, 0.7f, 1.0f) : glm::vec4(0.9f, 0.9f, 0.9f, 1.0f),
                                           -0.02f, &card);
    auto& label = layer->AddText("Label", {-0.25f, 0.0f}, RowLabel(name), 0.17f, ink, {w - 1.2f, rowH}, false, &row);
    label.alignment = engine::TextAlignment::Left;
    layer->AddBox(done ? "Unlocked" : "Locked", {(w - 0.5f) * 0.5f - 0.2f, 0.0f}, {0.18f, 0.18f},
                  done ? glm::vec4(0.23f, 0.7f, 0.45f, 1.0f) : glm::vec4(0.75f, 0.75f, 0.78f, 1.0f), -0.03f, &row);
    y -= rowH;
  }
  engine::LogLine("Achievements list shown: " + std::to_string(unlocked) + " of 27 unlocked");
  return true;
}

void AchievementsList::Close() {
  if (auto* layer = GetComponent<ModalLayer>()) layer->Close();
}

void AchievementsList::Update() {
  auto* layer = GetComponent<ModalLayer>();
  // The back key leaves the list as the platform's own screen would, and nothing more.
  if (layer && layer->BackPressed()) {
    Close();
    return;
  }
  if (layer && closeButton && layer->PressedButton() == closeButton) Close();
}
