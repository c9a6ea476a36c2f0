// Frame offsets of the padlock sheet and the on-screen test the padlock animation waits for.
#include "menus/padlock_sheet.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

// Maps a frame number to its quarter of the padlock texture and tests whether a renderer is in
// view of a working camera. SceneCameras gathers the camera list that VisibleOnScreen then walks.
glm::vec2 PadlockFrameOffset(int frame) {
  switch (frame) {
    case 1: return {0.5f, 0.5f};
    case 2: return {0.0f, 0.0f};
    case 3: return {0.5f, 0.0f};
    default: return {0.0f, 0.5f};
  }
}

bool VisibleOnScreen(const engine::Renderer& renderer, const std::vector<engine::Ref<engine::Camera>>& cameras) {
  if (!renderer.isActiveAndEnabled()) return false;
  for (const auto& ref : cameras)
    if (const engine::Camera* cam = ref.get(); cam && cam->isActiveAndEnabled() && renderer.IsVisibleFrom(*cam))
      return true;
  return false;
}

std::vector<engine::Ref<engine::Camera>> SceneCameras(const engine::Scene& scene) {
  std::vector<engine::Ref<engine::Camera>> out;
  // The reference shares the owner that shared_from_this returns but points at the camera itself,
  // so no cast is needed.
  for (engine::Camera* cam : scene.FindObjectsOfType<engine::Camera>())
    out.emplace_back(std::shared_ptr<engine::Camera>(cam->shared_from_this(), cam));
  return out;
}
