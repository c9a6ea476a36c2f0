// The window backend's entry point: the one header of engine_sdl that game code may include
// (it pulls in no SDL, GL or OpenAL header).
#pragma once

#include <memory>

#include "engine/app/backend.h"

namespace engine {

// Opens the SDL window with its GL renderer; null (reason in the log) when there is no display.
std::unique_ptr<Backend> CreateSdlBackend(Engine& engine, int width, int height);

}  // namespace engine
