// A level of each theme in a real window, from its entrance through play and the win to the result
// card: the backdrop covers every sampled frame, and the card takes no shadow from the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;

struct Walk {
  const char* level;
  const char* input;  // the winning slides
};

// One- or two-move levels of each theme, with no tutorial card in the way; cells are 4.5 apart
// from the origin (0, 0).
const Walk kWalks[] = {
    {"1/1/2", "100 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n"},
    {"2/1/3", "100 drag-world 4.5 -9 0 4.5 -5.4 0 10\n130 drag-world 9 -9 0 5.4 -9 0 10\n"},
    {"3/1/2", "100 drag-world 4.5 -9 0 4.5 -5.4 0 10\n"},
    {"4/1/2", "100 drag-world 4.5 -9 0 4.5 -12.6 0 10\n"},
    {"5/1/2", "100 drag-world 4.5 -4.5 0 4.5 -0.9 0 10\n"},
};

// Entrance (the intro move takes about the first 70 frames), play, the win's fly-apart and camera
// move, and the card at rest.
const int kFrames[] = {2, 6, 12, 20, 30, 42, 55, 68, 95, 150, 165, 180, 195, 210, 225, 250, 400};
const int kPlayFrame = 95;
const int kCardFrame = 400;

// The camera's clear colour shows wherever the backdrop leaves the screen uncovered. Dimmed under
// the cards' dark layer, the display's blue panels come close to it in thin letters; an uncovered
// wedge is a whole patch of it.
bool ClearColour(glm::vec3 c) {
  return glm::all(glm::lessThanEqual(glm::abs(c - glm::vec3(0x1D, 0x2B, 0x4F)), glm::vec3(2.0f)));
}

int UncoveredPatches(const Shot& s) {
  const int r = std::max(2, s.t->width / 180);
  int n = 0;
  for (int y = r; y < s.t->height - r; y += r)
    for (int x = r; x < s.t->width - r; x += r) {
      bool all = true;
      for (int dy = -r; dy <= r && all; ++dy)
        for (int dx = -r; dx <= r && all; ++dx) all = ClearColour(s.At(x + dx, y + dy));
      if (all) ++n;
    }
  return n;
}

// A board shadow on the card is a patch of panel lit by the ambient light alone (about half its
// brightness), mid-grey over a whole neighbourhood. Letters are darker and thin; the panel, its
// buttons and the shading of their rounded edges are brighter.
bool ShadowGrey(glm::vec3 c) {
  const float lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
  const float v = (c.r + c.g + c.b) / 3.0f;
  return hi - lo < 22.0f && v > 60.0f && v < 145.0f;
}

// The card's face: the box of near-white panel pixels in the middle band of the screen.
bool CardFace(const Shot& s, int& x0, int& y0, int& x1, int& y1) {
  const int w = s.t->width, h = s.t->height;
  x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = h / 8; y < h * 7 / 8; y += 2)
    for (int x = 0; x < w; x += 2) {
      const glm::vec3 c = s.At(x, y);
      if (std::min({c.r, c.g, c.b}) < 228.0f) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  return x1 - x0 > w / 2 && y1 - y0 > h / 3;
}

int ShadowPatches(const Shot& s, int x0, int y0, int x1, int y1) {
  const int r = std::max(3, s.t->width / 180);
  int n = 0;
  for (int y = y0 + r; y < y1 - r; y += r)
    for (int x = x0 + r; x < x1 - r; x += r) {
      bool all = true;
      for (int dy = -r; dy <= r && all; ++dy)
        for (int dx = -r; dx <= r && all; ++dx) all = ShadowGrey(s.At(x + dx, y + dy));
      if (all) ++n;
    }
  return n;
}

class BackdropWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(BackdropWindow, EveryThemeFromEntranceToCard) {
  const std::string size = GetParam();
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(std::string(walk.level) + " at " + size);
    testing_support::TempDir data, shots;
    data.Write("input.txt", walk.input);
    std::vector<std::string> args{QUENZA_EXE, "--level", walk.level, "--size", size, "--frames", "410",
                                  "--data-dir", data.str(), "--input", (data.path() / "input.txt").string()};
    for (int f : kFrames) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(f) + ":" + (shots.path() / ("f" + std::to_string(f) + ".png")).string());
    }
    ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

    window_testing::ShotFolder folder(shots.str());
    // A card shows over the dark layer: the backdrop beside it is far darker than during play.
    auto side = [](const Shot& s) { return s.Mean(0, s.t->height * 3 / 10, s.t->width / 25, s.t->height * 7 / 10); };
    const Shot play = folder.Load("f" + std::to_string(kPlayFrame));
    ASSERT_TRUE(play.t);
    const float playSide = side(play);
    for (int f : kFrames) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const Shot s = folder.Load("f" + std::to_string(f));
      ASSERT_TRUE(s.t);
      EXPECT_EQ(UncoveredPatches(s), 0);
      // Wherever the card shows whole (sliding in over the flying tiles, or at rest), its face is
      // free of their shadows.
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      const bool card = side(s) < 0.55f * playSide && CardFace(s, x0, y0, x1, y1);
      if (f == kCardFrame) {
        EXPECT_TRUE(card) << "the result card is on screen";
      }
      if (card) {
        EXPECT_EQ(ShadowPatches(s, x0, y0, x1, y1), 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BackdropWindow, ::testing::Values("540x960", "1080x2400"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
