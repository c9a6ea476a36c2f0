// Nothing left on screen where screens meet, in a real window on phone and tablet sizes: the frames
// around the splash's change to the menu never show the menu's objects before its start steps
// place them, and a pack list opened after a turn of the turntable has no board at its edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;
using window_testing::ShotFolder;

struct Size {
  int w, h;
  int clearFrom;  // percent of the width where the pack buttons end and the background shows
  std::string Text() const { return std::to_string(w) + "x" + std::to_string(h); }
};

const Size kSizes[] = {{540, 960, 92}, {1080, 2400, 98}, {1536, 2048, 88}};

// The key counter's gold: the one yellow that only a menu seen before its start steps shows near
// the top-left corner (the counter belongs to level select and is hidden in theme select).
int GoldPixels(const Shot& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const glm::vec3 c = s.At(x, y);
      n += c.r > 200 && c.g > 150 && c.b < 90 ? 1 : 0;
    }
  return n;
}

int RunGame(const std::vector<std::string>& args, const testing_support::TempDir& data) {
  return window_testing::RunProcess(args, (data.path() / "out.txt").string());
}

// One size: what a frame shows before the start steps does not depend on the screen.
TEST(LeftoversWindow, TheMenusFirstShownFrameIsAlreadyPlaced) {
  {
    const Size size = kSizes[0];
    testing_support::TempDir data, shots;
    // Every frame from the splash to the menu (the change comes about 1.35 s in).
    std::vector<std::string> args{QUENZA_EXE, "--size", size.Text(), "--frames", "130", "--data-dir", data.str()};
    for (int f = 1; f <= 130; ++f) {
      args.push_back("--screenshot");
      args.push_back(std::to_string(f) + ":" + (shots.path() / ("f" + std::to_string(f) + ".png")).string());
    }
    ASSERT_EQ(RunGame(args, data), 0);
    ShotFolder folder(shots.str());
    int menuFrames = 0, splashFrames = 0;
    for (int f = 1; f <= 130; ++f) {
      const Shot s = folder.Load("f" + std::to_string(f));
      if (!s.t) continue;
      ASSERT_EQ(s.t->width, size.w);
      // The splash is white and the menu's background is not; count what shows the menu.
      const bool menu = s.Mean(0, 0, size.w, size.h / 10) < 250.0f;
      menuFrames += menu ? 1 : 0;
      splashFrames += menu ? 0 : 1;
      EXPECT_EQ(GoldPixels(s, 0, 0, size.w / 2, size.h / 8), 0) << "frame " << f;
    }
    // The change happened within the frames looked at.
    EXPECT_GT(splashFrames, 5);
    EXPECT_GT(menuFrames, 5);
  }
}

TEST(LeftoversWindow, APackListOpenedAfterATurnHasNoBoardAtItsEdge) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.Text());
    testing_support::TempDir data, shots;
    data.Write("input.txt",
               "20 tap ThemeRightArrow\n"
               "50 tap Turntable/Board4(Clone)\n");
    const std::string packs = (shots.path() / "packs.png").string(), menu = (shots.path() / "menu.png").string();
    ASSERT_EQ(RunGame({QUENZA_EXE, "--size", size.Text(), "--scene", "SceneMenu", "--frames", "100", "--data-dir",
                   data.str(), "--input", (data.path() / "input.txt").string(), "--screenshot", "45:" + menu,
                   "--screenshot", "95:" + packs},
                  data),
              0);
    ShotFolder folder(shots.str());
    const Shot list = folder.Load("packs"), select = folder.Load("menu");
    ASSERT_TRUE(list.t && select.t);
    // The strip right of the pack buttons, at the boards' height: only the plain background.
    const int x0 = size.w * size.clearFrom / 100, y0 = size.h * 30 / 100, y1 = size.h * 60 / 100;
    EXPECT_LT(list.Spread(x0, y0, size.w, y1), 12.0f);
    // Where the menu showed the turntable's middle, the board did make the picture busy.
    EXPECT_GT(select.Spread(size.w * 35 / 100, y0, size.w * 65 / 100, y1), 12.0f);
  }
}

}  // namespace
