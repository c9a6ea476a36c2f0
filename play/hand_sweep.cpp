// HandSweep: the hand eases towards its target and jumps back to start again every sweep.
#include "play/hand_sweep.h"

void HandSweep::Start(const glm::vec3& from, const glm::vec3& to) {
  fromHandPosition = from;
  toHandPosition = to;
  isHandMoving = true;
  curHandMoveTime = handMoveTime;
}

glm::vec3 HandSweep::Step(float dt) {
  const float t = handMoveTime > 0.0f ? curHandMoveTime / handMoveTime : 0.0f;
  const glm::vec3 at = fromHandPosition + (toHandPosition - fromHandPosition) * (1.0f - t * t);
  curHandMoveTime -= dt;
  if (curHandMoveTime <= 0.0f) curHandMoveTime = handMoveTime;
  return at;
}
