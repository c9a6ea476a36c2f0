// The game's entry point: registers the game's components and runs the engine loop.
#include "app/game_hooks.h"
#include "engine/app/application.h"

int main(int argc, char** argv) { return engine::RunApplication(argc, argv, quenza::MakeGameHooks()); }
