// The play camera's intro and end-of-level moves.
#include "play/game_camera.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "play/ui_helpers.h"

namespace {

// Component-wise blend of two rotations, normalised. The end is taken on the start's side of the
// sphere (it is the same rotation), so the blend never passes through a zero quaternion.
glm::quat BlendRotation(const glm::quat& a, glm::quat b, float s) {
  // A quaternion and its negation are the same rotation, so flipping the sign changes only the
  // path of the blend, not its end.
  if (glm::dot(a, b) < 0.0f) b = -b;
  glm::quat q(a.w + (b.w - a.w) * s, a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
  float len = glm::length(q);
  // A blend falls inside the unit sphere: halfway between rotations whose dot is 0 the length is
  // about 0.707, and the division brings it back to 1.
  return len > 1e-6f ? q / len : b;
}

}  // namespace

void GameCamera::StartMoving() {
  isMoving = true;
  curTimeToLerp = timeToLerp;
  JumpTo(cameraReferenceStart.get());
}

// Ends the intro without raising OnEndCameraMovement, so the caller has to do whatever should
// follow the arrival.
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
  // The flag is cleared before the event goes out, so a handler may start another move without
  // having it undone here. Both moves count down curTimeToLerp, so they must not run at the same
  // time.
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
  // The first frame of a move therefore still shows fraction 0. With 1.2 s in total and 0.6 s
  // left, the fraction is 0.5 before easing.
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
  // A missing camera or pose skips only the placing; StepMove still counts down and reports the
  // arrival, so the events fire all the same.
  if (!cam || !pose) return;
  cam->transform().SetPosition(pose->position());
  cam->transform().SetRotation(pose->rotation());
}

CameraPose GameCamera::BlendPose(const CameraPose& from, const CameraPose& to, float s) {
  return {glm::mix(from.position, to.position, s), BlendRotation(from.rotation, to.rotation, s)};
}

std::vector<CameraPose> GameCamera::PosesAlongMoves(int steps) const {
  std::vector<CameraPose> out;
  const engine::Transform* legs[][2] = {{cameraReferenceStart.get(), cameraReferenceEnd.get()},
                                        {cameraReferenceEnd.get(), cameraReferencePostEnd.get()}};
  for (const auto& leg : legs) {
    // A move with an unset end adds no poses, so the result can hold one move or be empty.
    if (!leg[0] || !leg[1]) continue;
    const CameraPose a{leg[0]->position(), leg[0]->rotation()}, b{leg[1]->position(), leg[1]->rotation()};
    // Both ends are included: 4 steps give the fractions 0, 0.25, 0.5, 0.75 and 1. With 0 steps
    // the divisor is held at 1 and only the start pose is added.
    for (int i = 0; i <= steps; ++i) out.push_back(BlendPose(a, b, static_cast<float>(i) / static_cast<float>(std::max(steps, 1))));
  }
  return out;
}

void GameCamera::Blend(const engine::Transform* from, const engine::Transform* to, float s) {
  engine::Camera* cam = gameCamera.get();
  if (!cam || !from || !to) return;
  const CameraPose p = BlendPose({from->position(), from->rotation()}, {to->position(), to->rotation()}, s);
  cam->transform().SetPosition(p.position);
  cam->transform().SetRotation(p.rotation);
}
