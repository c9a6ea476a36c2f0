// Texture levels for upload: rows turned bottom first, and the mip chain halved down to 1x1.
#include <gtest/gtest.h>

#include "engine/sdl/texture_levels.h"

namespace {

// Checks TextureLevels on tiny pictures whose bytes can be worked out by hand. Each byte made here
// is y * 40 + x * 10 + c, so a value tells which pixel and channel it came from, and the tests can
// follow rows and averages through the result.
std::vector<std::uint8_t> Picture(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(y * 40 + x * 10 + c);
  return rgba;
}

TEST(TextureLevels, ChainHalvesEachSideDownToOnePixel) {
  // Halves are rounded down but stay at 1 or more: 5x3 goes to 2x1, then 1x1, and 1x4 keeps its
  // width of 1 while the height shrinks.
  const struct {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
  } cases[] = {{4, 4, {{4, 4}, {2, 2}, {1, 1}}},
               {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
               {1, 4, {{1, 4}, {1, 2}, {1, 1}}},
               {1, 1, {{1, 1}}}};
  for (const auto& c : cases) {
    const auto pixels = Picture(c.w, c.h);
    const auto levels = engine::TextureLevels(pixels.data(), c.w, c.h, true);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& l : levels) {
      sizes.emplace_back(l.width, l.height);
      EXPECT_EQ(l.rgba.size(), static_cast<std::size_t>(l.width) * l.height * 4);
    }
    EXPECT_EQ(sizes, c.sizes) << c.w << "x" << c.h;
  }
  // A side of zero gives no levels at all, not one empty level.
  EXPECT_TRUE(engine::TextureLevels(nullptr, 0, 4, true).empty());
}

TEST(TextureLevels, BaseIsFlippedAndEachLevelAveragesFourPixels) {
  const auto pixels = Picture(2, 2);  // rows top first: y 0 is the top row
  const auto plain = engine::TextureLevels(pixels.data(), 2, 2, false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].rgba[0], 40);  // the bottom-left pixel comes first
  // Byte 8 starts the second row of a picture two pixels wide, which is now the old top row.
  EXPECT_EQ(plain[0].rgba[2 * 4], 0);
  const auto mips = engine::TextureLevels(pixels.data(), 2, 2, true);
  ASSERT_EQ(mips.size(), 2u);
  // The four pixels average to 25 in channel 0, and the channel offset carries through, giving 25,
  // 26, 27 and 28.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(mips[1].rgba[c], (0 + 10 + 40 + 50) / 4 + c);
}

}  // namespace
