// The game's hooks into the run loop: its components, first scene and command-line options.
#include "app/game_hooks.h"

#include <charconv>

#include "board/register_art.h"
#include "board/register_tiles.h"
#include "editor/level_editor_controller.h"
#include "engine/ui/widgets.h"
#include "levels/game_save_state.h"
#include "levels/level_pack_manager.h"
#include "levels/register_level_components.h"
#include "localisation/curved_text.h"
#include "localisation/game_language.h"
#include "localisation/localizer.h"
#include "localisation/translation_importer.h"
#include "menus/menu_components.h"
#include "menus/menu_dialog_components.h"
#include "play/game_controller.h"
#include "play/pack_preview_navigation.h"
#include "play/play_screens.h"
#include "platform/register_platform_components.h"
#include "platform/ads/simulated/advert_view.h"
#include "rewards/register_reward_components.h"
#include "play/play_ui_components.h"

namespace quenza {

namespace {

// Gives the run loop the game's component registration, first scene, two command-line options and
// a callback to run before the first scene. MakeGameHooks bundles these, and the engine calls them
// back later. In the callback, GameOptionValue finds an option's text, or null when it was not
// given, and ParseLevel splits a level choice into numbers. A valid choice goes into the shared
// GameSaveState and replaces the first scene. The pointer from GameOptionValue points into the
// options, so it must not outlive them.
const std::string* GameOptionValue(const engine::AppOptions& o, const std::string& name) {
  for (const auto& [k, v] : o.game)
    if (k == name) return &v;
  return nullptr;
}

// "T/P/L" with theme 1-5 and pack and level from 1.
bool ParseLevel(const std::string& text, int& theme, int& pack, int& level) {
  int* out[] = {&theme, &pack, &level};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    // from_chars reports overflow as an error and accepts a minus sign, so "-1" parses and is
    // turned away by the test for values below 1. Numbers are stored as they are read, so a false
    // return can leave some outputs changed.
    auto r = std::from_chars(p, end, *out[i]);
    if (r.ec != std::errc() || *out[i] < 1) return false;
    p = r.ptr;
    if (i < 2) {
      if (p == end || *p != '/') return false;
      ++p;
    }
  }
  // "5/3/30" ends exactly at the end and gives 5, 3 and 30, while "1/1/1x" stops before the x and
  // fails. Pack and level get no upper limit here.
  return p == end && theme <= 5;
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& r) {
  PackPreviewOffers::Install(&PackPreviewNavigation::Instance());
  RegisterLevelComponents(r);
  RegisterPlatformComponents(r);
  RegisterTileComponents(r);
  RegisterBallComponents(r);
  RegisterArtComponents(r);
  RegisterPlayUiComponents(r);
  RegisterPlayScreenComponents(r);
  RegisterGameControllerComponent(r);
  RegisterMenuComponents(r);
  RegisterTranslationImporter(r);
  RegisterCurvedText(r);
  RegisterLocalizers(r);
  AdvertView::localise = LocaliseBuiltText;  // the simulated adverts read in the player's language
  RegisterMenuDialogComponents(r);
  RegisterRewardComponents(r);
  engine::ui::RegisterWidgetComponents(r);
  RegisterLevelEditorComponents(r);
}

engine::GameHooks MakeGameHooks() {
  engine::GameHooks hooks;
  hooks.firstScene = "SceneSplash";
  hooks.options.push_back({"--import-translations", "DIR",
                           "regenerate the term table and character sets from DIR/CSV_Translations.tsv "
                           "(default: the data folder's TranslationImporter) and quit",
                           true});
  hooks.options.push_back({"--level", "T/P/L", "play theme T (1-5), pack P, level L directly"});
  hooks.registerComponents = RegisterGameComponents;
  // A returned number stops the start with that result; nullopt lets it go on with the scene named
  // in start.
  hooks.beforeStart = [](engine::Engine& engine, const engine::AppOptions& o, std::string& start) -> std::optional<int> {
    // The import comes first and returns at once, so --level is ignored when both are given.
    if (const std::string* dir = GameOptionValue(o, "--import-translations")) return RunTranslationImport(*dir);
    engine.noticeWords = [](const std::string& text) { return GameLanguage::LocalizedText(text); };
    if (const std::string* lvl = GameOptionValue(o, "--level")) {
      int theme = 0, pack = 0, level = 0;
      if (!ParseLevel(*lvl, theme, pack, level)) {
        engine::LogLine("quenza: --level takes THEME/PACK/LEVEL, for example 1/1/1");
        return 2;
      }
      // Looked up before the save state is touched, so a refused level leaves the stored selection
      // as it was.
      if (!LevelPackManager::Instance().GetLevel(static_cast<GameTheme>(theme), pack, level)) {
        engine::LogLine("quenza: --level " + *lvl + " is not a level of the game");
        return 2;
      }
      GameSaveState& save = GameSaveState::Instance();
      (void)save.CurrentGameTheme();  // the first read brings back the stored theme; ours must win
      save.CurrentGameTheme(static_cast<GameTheme>(theme));
      save.currentLevelPack(pack);
      save.currentGameLevel(level);
      start = "SceneGame";
    }
    return std::nullopt;
  };
  return hooks;
}

}  // namespace quenza
