// Contrast between two colours, as relative luminances compare (1 to 21; 4.5 reads as body text).
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace testing_support {

inline float Contrast(glm::vec4 a, glm::vec4 b) {
  auto lum = [](glm::vec4 c) {
    auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
  };
  const float x = lum(a), y = lum(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

}  // namespace testing_support
