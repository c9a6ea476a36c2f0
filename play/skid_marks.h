// SkidMarks: a fast start's tyre marks: how long they are laid, where along each wheel's path, and
// the fixed pool of mark objects they are taken from, oldest first.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {
class Transform;
}

struct SkidMarks {
  // The farthest a wheel can skid in one frame of a fast start; anything longer is a jump.
  static constexpr float kLongestSkid = 1.0f;
  static constexpr int kPoolSize = 200;

  std::vector<engine::Ref<engine::Transform>> skidParticleBuffer;
  int skidParticleBufferIndex = 0;
  bool droppingBurnout = false;
  float burnoutTimer = 0.0f;
  float burnoutDelay = 0.2f;  // seconds of marks per fast start
  float burnoutIntervalTimer = 0.0f;
  float burnoutIntervalDelay = 0.03f;
  std::vector<glm::vec3> prevBurnoutPositionsWheel1;  // per car; the zero vector: none yet
  std::vector<glm::vec3> prevBurnoutPositionsWheel2;
  float distanceToPrevBurnoutPos = 0.07f;  // spacing of the marks along a wheel's path
  glm::vec3 skid1Position{0.0f};
  glm::vec3 skid2Position{0.0f};
  int updateBurnoutLoopCounter = 0;

  void Start() {
    droppingBurnout = true;
    burnoutTimer = 0.0f;
  }
  void Stop() {
    droppingBurnout = false;
    burnoutTimer = 0.0f;
  }
  // Counts the burnout's time; once it is over this frame is its last.
  void Step(float dt);
  void ResetWheels(std::size_t cars);
  // Where the marks go for a wheel that moved from one point to another this frame: every spacing
  // along the way, or just the end point when it moved less than that (or jumped).
  std::vector<glm::vec3> MarksAlong(const glm::vec3& from, const glm::vec3& to) const;
  // The next mark of the pool, reusing the oldest once all are out; null when the pool is empty.
  engine::Transform* TakeMark();
};
