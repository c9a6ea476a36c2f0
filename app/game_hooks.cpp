// The game's hooks into the run loop.
#include "app/game_hooks.h"

#include "board/register_tiles.h"

namespace quenza {

engine::GameHooks MakeGameHooks() {
  engine::GameHooks hooks;
  hooks.firstScene = "EngineTest";
  hooks.registerComponents = [](engine::ComponentRegistry& r) {
    RegisterTileComponents(r);
    RegisterBallComponents(r);
  };
  return hooks;
}

}  // namespace quenza
