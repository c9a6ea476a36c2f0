// Texture levels for upload: the flip to bottom-first rows and the box-filtered mip chain.
#include "engine/sdl/texture_levels.h"

#include <algorithm>

namespace engine {

namespace {

// Prepares an RGBA picture for upload as a list of levels. TextureLevels copies the rows in
// reverse order into level 0, then calls Half on the last level until both sides are 1.
TextureLevel Half(const TextureLevel& src) {
  TextureLevel dst;
  dst.width = std::max(1, src.width / 2);
  dst.height = std::max(1, src.height / 2);
  dst.rgba.resize(static_cast<std::size_t>(dst.width) * dst.height * 4);
  // Clamping lets a side of length 1 be read as if it were 2: its single row or column counts
  // twice.
  const auto at = [&src](int x, int y, int c) {
    x = std::min(x, src.width - 1);
    y = std::min(y, src.height - 1);
    return static_cast<unsigned>(src.rgba[(static_cast<std::size_t>(y) * src.width + x) * 4 + c]);
  };
  for (int y = 0; y < dst.height; ++y)
    for (int x = 0; x < dst.width; ++x)
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                             at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest: samples 1, 2, 2, 2 sum to 7 and give 2, not 1.
        dst.rgba[(static_cast<std::size_t>(y) * dst.width + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return dst;
}

}  // namespace

std::vector<TextureLevel> TextureLevels(const std::uint8_t* rgbaTopFirst, int width, int height, bool mips) {
  std::vector<TextureLevel> levels;
  // An empty picture gives an empty list, without touching the pointer.
  if (width <= 0 || height <= 0) return levels;
  TextureLevel base;
  base.width = width;
  base.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  base.rgba.resize(row * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(rgbaTopFirst + static_cast<std::size_t>(height - 1 - y) * row, row, &base.rgba[y * row]);
  // With mips, an 8 x 2 picture continues as 4 x 1, 2 x 1 and 1 x 1.
  levels.push_back(std::move(base));
  while (mips && (levels.back().width > 1 || levels.back().height > 1)) levels.push_back(Half(levels.back()));
  return levels;
}

}  // namespace engine
