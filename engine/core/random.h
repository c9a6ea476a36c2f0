// Seedable uniform random numbers for game logic.
#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }

  // [min, max] for floats, [min, max) for ints (max <= min gives min), as the game expects.
  float Range(float min, float max) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_) * (max - min) + min; }
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  float value() { return Range(0.0f, 1.0f); }
  glm::vec3 onUnitSphere();
  glm::vec3 insideUnitSphere();
  glm::quat rotation();

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
