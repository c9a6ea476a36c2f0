// What the game adds to the engine's run loop: its components, first scene and options.
#pragma once

#include "engine/app/application.h"

namespace quenza {

// Every component type the game's scenes and templates use.
void RegisterGameComponents(engine::ComponentRegistry& registry);
engine::GameHooks MakeGameHooks();

}  // namespace quenza
