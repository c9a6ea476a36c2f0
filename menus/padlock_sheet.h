// The padlock's 2 x 2 frame sheet: texture offsets of closed (0), opening (1, 2) and open (3).
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Camera;
class Renderer;
class Scene;
}  // namespace engine

inline constexpr int kPadlockFrames = 4;

// The main texture offset that shows a frame; frame 0 for a number outside the sheet.
glm::vec2 PadlockFrameOffset(int frame);

// Drawn this frame: active, enabled and inside the view of one of the enabled cameras.
bool VisibleOnScreen(const engine::Renderer& renderer, const std::vector<engine::Ref<engine::Camera>>& cameras);
// The scene's cameras, looked up once by whoever asks every frame.
std::vector<engine::Ref<engine::Camera>> SceneCameras(const engine::Scene& scene);
