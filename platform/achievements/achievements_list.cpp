// Achievements list: one row per achievement, a filled badge where the account holds it.
#include "platform/achievements/achievements_list.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/text.h"
#include "levels/theme_manager.h"
#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/local/local_game_services.h"
#include "platform/ui/modal_layer.h"

using platform::ui::ModalLayer;

namespace {

// Builds the achievements screen on a modal layer and closes it again. Show lays out a card with a
// title, a close button and one row per name, taking each state from the local account through
// LocalGameServices. The list component sits on the layer's own game object, which is how Close
// and Update reach the layer with GetComponent. Row labels come from ThemeTitle and RowLabel,
// whose words pass through the localise hook once the game has set one.
std::string Localised(const std::string& english) {
  return AchievementsList::localise ? AchievementsList::localise(english) : english;
}

// The theme an achievement name starts with, as the menu titles it.
std::string ThemeTitle(const std::string& prefix) {
  static const std::pair<const char*, GameTheme> themes[] = {
      {"Classic", GameTheme::Normal}, {"Drive", GameTheme::Car},  {"Ice", GameTheme::Ice},
      {"Pyramids", GameTheme::Temple}, {"Multi", GameTheme::Multi}};
  // A prefix missing from the table comes back unchanged, so a new theme needs an entry here to
  // get its menu title.
  for (const auto& [name, theme] : themes)
    if (prefix == name) return ThemeManager::Instance().GetTitle(theme);
  return prefix;
}

// "ClassicPack3Complete" -> "CLASSIC  PACK 3"; "Drive100Percent" -> "DRIVE  100%", both localised.
std::string RowLabel(const std::string& name) {
  // "ClassicPack3Complete" has "Pack" at 7, so the theme is the first 7 characters and the pack
  // number is the character at 11. One character is read, so a pack 10 would show as 1.
  const std::size_t pack = name.find("Pack");
  const std::string theme = Localised(ThemeTitle(name.substr(0, pack != std::string::npos ? pack : name.find("100"))));
  if (pack != std::string::npos) return theme + "  " + Localised("PACK") + " " + name.substr(pack + 4, 1);
  return theme + "  100%";
}

// Each theme's rows sit on a panel of the theme's own colours, as its packs do in the menu.
struct ThemeLook {
  const char* prefix;
  glm::vec4 panel;   // the pack list's light face of the theme
  glm::vec4 stripe;  // the theme's strong colour, down the panel's left edge
};
constexpr ThemeLook kThemeLooks[] = {
    {"Classic", {0.86f, 0.90f, 0.97f, 1.0f}, {0.17f, 0.35f, 0.76f, 1.0f}},
    {"Drive", {0.74f, 0.90f, 0.69f, 1.0f}, {0.20f, 0.50f, 0.24f, 1.0f}},
    {"Ice", {0.90f, 0.96f, 1.0f, 1.0f}, {0.16f, 0.50f, 0.72f, 1.0f}},
    {"Pyramids", {0.95f, 0.87f, 0.68f, 1.0f}, {0.66f, 0.42f, 0.12f, 1.0f}},
    {"Multi", {0.98f, 0.83f, 0.91f, 1.0f}, {0.64f, 0.24f, 0.50f, 1.0f}},
};
constexpr glm::vec4 kGold{1.0f, 0.76f, 0.10f, 1.0f};
constexpr glm::vec4 kLockedInk{0.28f, 0.31f, 0.38f, 1.0f};  // still above 6:1 on every panel
constexpr glm::vec4 kLockedBadge{0.55f, 0.59f, 0.68f, 1.0f};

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
  const float rowH = 0.25f, gap = 0.08f, pad = 0.05f;
  const int groups = static_cast<int>(std::size(kThemeLooks));
  // About nine tenths of the screen: whole on every shape, with a margin above and below.
  const float h = 1.15f + rowH * static_cast<float>(names.size()) + (gap + 2.0f * pad) * groups + 0.2f;
  engine::Transform& card = layer->AddBox("Card", {0.0f, 0.0f}, {w, h}, platform::ui::kCardColour);
  auto* list = layer->gameObject().AddComponent<AchievementsList>();
  float y = h * 0.5f - 0.55f;
  int unlocked = 0;
  for (const char* name : names) unlocked += LocalGameServices::IsReported(platform::AchievementId(name)) ? 1 : 0;
  list->unlockedCount = unlocked;
  layer->AddText("Title", {0.0f, y}, Localised("ACHIEVEMENTS") + "  " + std::to_string(unlocked) + "/27", 0.4f,
                 platform::ui::kAccentColour, {w - 2.0f, 0.6f}, false, &card);  // clear of the close button
  list->closeButton = &layer->AddButton("Close", {w * 0.5f - 0.45f, h * 0.5f - 0.45f}, {0.55f, 0.55f}, "X", &card);
  y -= 0.55f;
  const float panelW = w - 0.4f, rowW = panelW - 0.34f;
  for (const ThemeLook& look : kThemeLooks) {
    std::vector<const char*> rows;
    for (const char* name : names)
      if (std::string(name).rfind(look.prefix, 0) == 0) rows.push_back(name);
    const float panelH = rowH * static_cast<float>(rows.size()) + 2.0f * pad;
    y -= gap;
    engine::Transform& panel = layer->AddBox(std::string("Theme_") + look.prefix, {0.0f, y - 0.5f * panelH},
                                             {panelW, panelH}, look.panel, -0.02f, &card);
    layer->AddBox("Stripe", {-0.5f * panelW + 0.09f, 0.0f}, {0.1f, panelH - 2.0f * pad}, look.stripe, -0.01f, &panel);
    float ry = 0.5f * panelH - pad - 0.5f * rowH;
    for (const char* name : rows) {
      const bool done = LocalGameServices::IsReported(platform::AchievementId(name));
      // A won row lights up white on its panel; the rest stay on the panel's colour.
      engine::Transform& row = layer->AddBox(std::string("Row_") + name, {0.1f, ry}, {rowW, rowH - 0.05f},
                                             done ? glm::vec4(1.0f) : look.panel, -0.01f, &panel);
      auto& label = layer->AddText("Label", {-0.2f, 0.0f}, RowLabel(name), 0.17f,
                                   done ? platform::ui::kInkColour : kLockedInk, {rowW - 0.6f, rowH}, false, &row);
      label.alignment = engine::TextAlignment::Left;
      const float badge = done ? 0.2f : 0.14f;
      layer->AddBox(done ? "Unlocked" : "Locked", {0.5f * rowW - 0.2f, 0.0f}, {badge, badge},
                    done ? kGold : kLockedBadge, -0.02f, &row);
      ry -= rowH;
    }
    y -= panelH;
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
