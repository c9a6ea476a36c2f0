// The themes' background pictures, painted in code.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/themes.h"

namespace artgen {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
};

// A tall picture (9:16 and a bit) for the theme number; the same bytes every time.
Picture Background(const Theme& theme);

}  // namespace artgen
