// Where the widget canvas draws a widget's box and an open list's options, in script pixels
// (top-left origin), so input scripts can aim at them.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include <glm/glm.hpp>

namespace testing_support {

struct WidgetLayout {
  int width, height;  // the screen

  float FontPixels() const {
    const float reference = std::min(static_cast<float>(height), static_cast<float>(width) * 16.0f / 9.0f);
    return std::max(12.0f, std::round(reference * 0.022f));
  }
  float Scale() const { return FontPixels() / 13.0f; }
  // Below the caption line, after the item spacing.
  glm::vec2 BoxCentre(const glm::vec4& rect) const {
    const float f = FontPixels(), s = Scale();
    const float top = rect.y * height + f + 4.0f * s;
    return {rect.x * width + rect.z * width * 0.5f, top + (f + 6.0f * s) * 0.5f};
  }
  glm::vec2 OptionCentre(const glm::vec4& rect, int i) const {
    const float f = FontPixels(), s = Scale();
    const float boxBottom = rect.y * height + f + 4.0f * s + f + 6.0f * s;
    return {rect.x * width + rect.z * width * 0.3f, boxBottom + 8.0f * s + f * 0.5f + i * (f + 4.0f * s)};
  }
  static std::string Xy(glm::vec2 p) {
    std::ostringstream o;
    o << std::lround(p.x) << " " << std::lround(p.y);
    return o.str();
  }
};

}  // namespace testing_support
