// The play camera's intro and end-of-level moves.
#include "play/game_camera.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "play/ui_helpers.h"

namespace {

// Component-wise blend of two rotations, normalised. The end is taken on the start's side of the
// sphere (it is the same rotation), so the blend never passes through a zero quaternion.
glm::quat BlendRotation(const glm::quat& a, glm::quat b, float s) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  glm::quat q(a.w + (b.w - a.w) * s, a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
  float len = glm::length(q);
  return len > 1e-6f ? q / len : b;
}

}  // namespace

void GameCamera::StartMoving() {
  isMoving = true;
  curTimeToLerp = timeToLerp;
  JumpTo(cameraReferenceStart.get());
}

void GameCamera::InstaMoveToEnd() {
  isMoving = false;
  JumpTo(cameraReferenceEnd.get());
}

void GameCamera::StartPostMoving() {
  postIsMoving = true;
  curTimeToLerp = timeToLerpPost;
  JumpTo(cameraReferenceEnd.get());
}

void GameCamera::Update() {
  if (isMoving && StepMove(timeToLerp, cameraReferenceStart.get(), cameraReferenceEnd.get())) {
    isMoving = false;
    OnEndCameraMovement();
  }
  if (postIsMoving && StepMove(timeToLerpPost, cameraReferenceEnd.get(), cameraReferencePostEnd.get())) {
    postIsMoving = false;
    OnEndPostCameraMovement();
  }
}

bool GameCamera::StepMove(float totalTime, const engine::Transform* from, const engine::Transform* to) {
  // The eased fraction comes from the time left before this frame's step.
  const float s = UIHelpers::Smooth(1.0f - curTimeToLerp / totalTime);
  curTimeToLerp -= engine::Engine::Get().time().deltaTime;
  if (curTimeToLerp <= 0.0f) {
    JumpTo(to);
    return true;
  }
  Blend(from, to, s);
  return false;
}

void GameCamera::JumpTo(const engine::Transform* pose) {
  engine::Camera* cam = gameCamera.get();
  if (!cam || !pose) return;
  cam->transform().SetPosition(pose->position());
  cam->transform().SetRotation(pose->rotation());
}

void GameCamera::Blend(const engine::Transform* from, const engine::Transform* to, float s) {
  engine::Camera* cam = gameCamera.get();
  if (!cam || !from || !to) return;
  cam->transform().SetPosition(glm::mix(from->position(), to->position(), s));
  cam->transform().SetRotation(BlendRotation(from->rotation(), to->rotation(), s));
}
