// Random vectors and rotations.
#include "engine/core/random.h"

#include <cmath>

namespace engine {

// Turns the generator's uniform floats into evenly spread directions, points and rotations; for
// directions, a uniform height z and a uniform angle suffice, since equal-height bands of a sphere
// have equal area.
glm::vec3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 6.28318530718f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root keeps points from crowding the
// centre.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

glm::quat Random::rotation() {
  float u1 = value(), u2 = Range(0.0f, 6.28318530718f), u3 = Range(0.0f, 6.28318530718f);
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
