// The game's hooks into the run loop.
#include "app/game_hooks.h"

#include "engine/sdl/window_backend.h"
#include "localisation/curved_text.h"

namespace quenza {

engine::GameHooks MakeGameHooks() {
  engine::GameHooks hooks;
  hooks.firstScene = "EngineTest";
  hooks.windowBackend = &engine::CreateSdlBackend;
  hooks.registerComponents = [](engine::ComponentRegistry& registry) { RegisterCurvedText(registry); };
  return hooks;
}

}  // namespace quenza
