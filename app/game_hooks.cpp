// The game's hooks into the run loop: its components, first scene and command-line options.
#include "app/game_hooks.h"

#include "board/register_tiles.h"
#include "engine/sdl/window_backend.h"
#include "levels/register_level_components.h"
#include "localisation/curved_text.h"
#include "localisation/translation_importer.h"
#include "play/play_ui_components.h"

namespace quenza {

namespace {

const std::string* GameOptionValue(const engine::AppOptions& o, const std::string& name) {
  for (const auto& [k, v] : o.game)
    if (k == name) return &v;
  return nullptr;
}

}  // namespace

engine::GameHooks MakeGameHooks() {
  engine::GameHooks hooks;
  hooks.firstScene = "EngineTest";
  hooks.windowBackend = &engine::CreateSdlBackend;
  hooks.options.push_back({"--import-translations", "DIR",
                           "regenerate the term table and character sets from DIR/CSV_Translations.tsv "
                           "(default: the data folder's TranslationImporter) and quit",
                           true});
  hooks.registerComponents = [](engine::ComponentRegistry& r) {
    RegisterLevelComponents(r);
    RegisterTileComponents(r);
    RegisterPlayUiComponents(r);
    RegisterTranslationImporter(r);
    RegisterCurvedText(r);
  };
  hooks.beforeStart = [](engine::Engine&, const engine::AppOptions& o, std::string&) -> std::optional<int> {
    if (const std::string* dir = GameOptionValue(o, "--import-translations")) return RunTranslationImport(*dir);
    return std::nullopt;
  };
  return hooks;
}

}  // namespace quenza
