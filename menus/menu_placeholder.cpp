// The stand-in menu scene.
#include "menus/menu_placeholder.h"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "levels/theme_manager.h"
#include "localisation/game_language.h"
#include "play/ui_helpers.h"

namespace {

// StepTheme walks this array, so its order is the stepping order and a theme left out cannot be
// reached by the arrows.
constexpr GameTheme kThemes[] = {GameTheme::Normal, GameTheme::Car, GameTheme::Ice, GameTheme::Temple,
                                 GameTheme::Multi};
constexpr int kThemeCount = static_cast<int>(std::size(kThemes));

// Every (pack, level) of the theme, in play order.
std::vector<std::pair<int, int>> LevelsOf(GameTheme theme) {
  std::vector<std::pair<int, int>> out;
  LevelPackManager& packs = LevelPackManager::Instance();
  // Packs and levels count from 1, hence the inclusive bounds. Two packs of 2 and 1 levels give
  // (1,1), (1,2), (2,1).
  for (int p = 1; p <= packs.GetNumberOfPacks(theme); ++p)
    for (int l = 1; l <= packs.GetLevelPack(theme, p)->MaxLevels(); ++l) out.emplace_back(p, l);
  return out;
}

void SetText(const engine::Ref<engine::SdfText>& text, const std::string& value) {
  if (engine::SdfText* t = text.get()) t->text = value;
}

}  // namespace

void MenuPlaceholder::Start() {
  // Update quits on the back key only while this marker is None, so a value left by an earlier
  // scene has to be cleared.
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  GameSaveState& save = GameSaveState::Instance();
  // The return flags are meant for the real menu's panels; this one has a single panel.
  save.CheckAndClearReturnToLevelSelect();
  save.CheckAndClearReturnToLevelPackSelect();
  theme = save.CurrentGameTheme();
  pack = save.currentLevelPack();
  level = save.currentGameLevel();
  // A selection outside the catalogue (a finished pack stepped past its last level) starts the
  // theme over.
  if (!LevelPackManager::Instance().GetLevel(theme, pack, level)) {
    const auto levels = LevelsOf(theme);
    // Calling front() on an empty list is undefined, so a theme without levels falls back to pack
    // 1, level 1.
    pack = levels.empty() ? 1 : levels.front().first;
    level = levels.empty() ? 1 : levels.front().second;
  }
  SetText(playText, GameLanguage::LocalizedText("PLAY"));
  Refresh();
}

void MenuPlaceholder::Refresh() {
  SetText(themeText, GameLanguage::LocalizedText(ThemeManager::Instance().GetTitle(theme)));
  const LevelPack* p = LevelPackManager::Instance().GetLevelPack(theme, pack);
  // A missing pack blanks the label, so the previous title does not linger.
  SetText(packText, p ? GameLanguage::LocalizedText(p->PackTitle) : "");
  SetText(levelText, FormatInts(GameLanguage::LocalizedText("Level {0}"), {level}));
}

void MenuPlaceholder::StepTheme(int step) {
  int index = 0;
  for (int i = 0; i < kThemeCount; ++i)
    if (kThemes[i] == theme) index = i;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again. From index 0 a step of -1 gives -1, then 4, which is Multi.
  theme = kThemes[((index + step) % kThemeCount + kThemeCount) % kThemeCount];
  // The old pack and level need not exist in the new theme, so both restart at 1.
  pack = 1;
  level = 1;
  Refresh();
}

void MenuPlaceholder::StepLevel(int step) {
  const auto levels = LevelsOf(theme);
  if (levels.empty()) return;
  // A selection that is not in the list counts as the first entry.
  int index = 0;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    if (levels[static_cast<std::size_t>(i)] == std::make_pair(pack, level)) index = i;
  const int n = static_cast<int>(levels.size());
  // Wraps as in StepTheme. With levels (1,1), (1,2), (2,1), a step of 1 from (1,2) enters pack 2,
  // and another returns to (1,1).
  const auto& [p, l] = levels[static_cast<std::size_t>(((index + step) % n + n) % n)];
  pack = p;
  level = l;
  Refresh();
}

void MenuPlaceholder::Play() {
  GameSaveState& save = GameSaveState::Instance();
  // The selection goes into the save state before the redirect, so it is in place when the game
  // scene loads.
  save.CurrentGameTheme(theme);
  save.currentLevelPack(pack);
  save.currentGameLevel(level);
  GlobalSettings::RedirectToScene("SceneGame", true);
}

void MenuPlaceholder::Update() {
  engine::Engine& e = engine::Engine::Get();
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::None && UIHelpers::AndroidBackButtonHit(false)) {
    e.Quit();
    return;
  }
  if (!e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  auto hit = [cam](const engine::Ref<engine::Transform>& b) { return UIHelpers::CheckInputHit(cam, b.get()); };
  // The tests form one chain, so a press triggers at most one button, and where two overlap the
  // earlier test wins.
  if (hit(previousThemeButton)) {
    GlobalSettings::PlaySound(buttonSound.get());
    StepTheme(-1);
  } else if (hit(nextThemeButton)) {
    GlobalSettings::PlaySound(buttonSound.get());
    StepTheme(1);
  } else if (hit(previousLevelButton)) {
    GlobalSettings::PlaySound(buttonSound.get());
    StepLevel(-1);
  } else if (hit(nextLevelButton)) {
    GlobalSettings::PlaySound(buttonSound.get());
    StepLevel(1);
  } else if (hit(playButton)) {
    GlobalSettings::PlaySound(buttonSound.get());
    Play();
  }
}
