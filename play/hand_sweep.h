// HandSweep: the pointing hand's repeated slide from one point to another while a hint shows a move.
#pragma once

#include <glm/glm.hpp>

struct HandSweep {
  glm::vec3 fromHandPosition{0.0f};
  glm::vec3 toHandPosition{0.0f};
  bool isHandMoving = false;
  float handMoveTime = 1.0f;  // seconds per sweep
  float curHandMoveTime = 0.0f;

  void Start(const glm::vec3& from, const glm::vec3& to);
  void Stop() { isHandMoving = false; }
  // Where the hand stands this frame; the sweep then advances by dt and starts over when it ends.
  glm::vec3 Step(float dt);
};
