// Frame offsets of the padlock sheet and the on-screen test the padlock animation waits for.
#include "menus/padlock_sheet.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

glm::vec2 PadlockFrameOffset(int frame) {
  switch (frame) {
    case 1: return {0.5f, 0.5f};
    case 2: return {0.0f, 0.0f};
    case 3: return {0.5f, 0.0f};
    default: return {0.0f, 0.5f};
  }
}

bool VisibleOnScreen(const engine::Renderer& renderer) {
  if (!renderer.isActiveAndEnabled()) return false;
  for (const engine::Camera* cam : renderer.scene().FindObjectsOfType<engine::Camera>())
    if (cam->enabled() && renderer.IsVisibleFrom(*cam)) return true;
  return false;
}
