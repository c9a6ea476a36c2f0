// SkidMarks: the burnout timer, the spacing of marks along a wheel's path and the mark pool.
#include "play/skid_marks.h"

#include <algorithm>

#include "engine/core/object.h"

void SkidMarks::Step(float dt) {
  burnoutTimer += dt;
  if (burnoutTimer > burnoutDelay) {
    burnoutTimer = 0.0f;
    droppingBurnout = false;
  }
}

void SkidMarks::ResetWheels(std::size_t cars) {
  prevBurnoutPositionsWheel1.assign(cars, glm::vec3(0.0f));
  prevBurnoutPositionsWheel2.assign(cars, glm::vec3(0.0f));
}

std::vector<glm::vec3> SkidMarks::MarksAlong(const glm::vec3& from, const glm::vec3& to) const {
  float d = glm::distance(from, to);
  // A jump (a portal, a respawned car) is no skid: no line of marks across the board.
  if (d > kLongestSkid) d = 0.0f;
  const int n = distanceToPrevBurnoutPos > 0.0f ? static_cast<int>(d / distanceToPrevBurnoutPos) : 0;
  if (n == 0) return {to};
  std::vector<glm::vec3> marks;
  marks.reserve(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) marks.push_back(from + (to - from) * std::min(1.0f, static_cast<float>(k) / n));
  return marks;
}

engine::Transform* SkidMarks::TakeMark() {
  if (skidParticleBuffer.empty()) return nullptr;
  engine::Transform* mark = skidParticleBuffer[skidParticleBufferIndex].get();
  skidParticleBufferIndex = (skidParticleBufferIndex + 1) % static_cast<int>(skidParticleBuffer.size());
  return mark;
}
