// What the game adds to the engine's run loop: its components, first scene and options.
#pragma once

#include "engine/app/application.h"

namespace quenza {

engine::GameHooks MakeGameHooks();

}  // namespace quenza
