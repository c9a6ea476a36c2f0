// The game's entry point: registers the game's components and runs the engine loop, in a window
// when the window backend is built.
#include "app/game_hooks.h"
#include "engine/app/application.h"
#ifdef QUENZA_WINDOW
#include "engine/sdl/window_backend.h"
#endif

int main(int argc, char** argv) {
  engine::GameHooks hooks = quenza::MakeGameHooks();
#ifdef QUENZA_WINDOW
  hooks.windowBackend = &engine::CreateSdlBackend;
#endif
  return engine::RunApplication(argc, argv, hooks);
}
