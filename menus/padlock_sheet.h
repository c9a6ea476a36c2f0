// The padlock's 2 x 2 frame sheet: texture offsets of closed (0), opening (1, 2) and open (3).
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Renderer;
}

inline constexpr int kPadlockFrames = 4;

// The main texture offset that shows a frame; frame 0 for a number outside the sheet.
glm::vec2 PadlockFrameOffset(int frame);

// Drawn this frame: active, enabled and inside the view of an enabled camera.
bool VisibleOnScreen(const engine::Renderer& renderer);
