// A texture's pixels as GL wants them: bottom row first, with its mip chain made on the CPU.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct TextureLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // bottom row first
};

// Level 0 is the picture turned bottom row first (rows arrive top first); with mips, each next
// level halves the one before (a 2x2 box, edges clamped) down to 1x1. A driver's own mipmap
// generation would draw with a shader, which a software renderer compiles on the first frame.
std::vector<TextureLevel> TextureLevels(const std::uint8_t* rgbaTopFirst, int width, int height, bool mips);

}  // namespace engine
