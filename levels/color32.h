// Color32: a colour of four bytes RGBA, as the settings and theme colours are given.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/registry.h"

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr bool operator==(const Color32&) const = default;
  // The engine's float colour (each byte over 255).
  glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a) / 255.0f; }
};

// Scene files give a Color32 as "#RRGGBB" or "#RRGGBBAA".
template <>
struct engine::FieldTraits<Color32> : engine::PlainCopy<Color32> {
  static void Load(Color32& v, const engine::Json& j, const engine::LoadContext& c);
};
