// Moves the play camera from its start pose to the board, and after a win on to its post-end pose.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "play/view_cover.h"

#include <vector>

namespace engine {
class Camera;
}

class GameCamera : public engine::Component {
 public:
  // Set in the scene. Poses are read while a move runs, so a changed end pose is honoured.
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<engine::Transform> cameraReferenceStart;
  engine::Ref<engine::Transform> cameraReferenceEnd;
  engine::Ref<engine::Transform> cameraReferencePostEnd;

  engine::Event<> OnEndCameraMovement;      // the intro move arrived
  engine::Event<> OnEndPostCameraMovement;  // the end-of-level move arrived

  bool isMoving = false;
  bool postIsMoving = false;
  float timeToLerp = 1.2f;
  float timeToLerpPost = 0.3f;
  float curTimeToLerp = 0.0f;  // one countdown for both moves

  void StartMoving();
  void InstaMoveToEnd();
  void StartPostMoving();
  void Update() override;

  // Where the camera stands at eased fraction s of a move between two poses.
  static CameraPose BlendPose(const CameraPose& from, const CameraPose& to, float s);
  // The poses both moves pass through, `steps` per move: what the backdrop must cover.
  std::vector<CameraPose> PosesAlongMoves(int steps) const;

 private:
  void JumpTo(const engine::Transform* pose);
  void Blend(const engine::Transform* from, const engine::Transform* to, float s);
  // One frame of a move; true when it arrived in this frame.
  bool StepMove(float totalTime, const engine::Transform* from, const engine::Transform* to);
};
