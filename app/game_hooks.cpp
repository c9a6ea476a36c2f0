// The game's hooks into the run loop.
#include "app/game_hooks.h"

namespace quenza {

engine::GameHooks MakeGameHooks() {
  engine::GameHooks hooks;
  hooks.firstScene = "EngineTest";
  return hooks;
}

}  // namespace quenza
