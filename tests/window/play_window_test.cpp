// A level played through in a real window: the board shows, a drag moves a tile, the ball rolls
// home, the result card opens, and the store holds the win.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;

TEST(PlayWindow, ALevelIsWonWithTheMouse) {
  testing_support::TempDir data, shots;
  // Normal 1-2: slide the tile at (3, 1) down into the gap; cells are 4.5 apart from the origin.
  data.Write("input.txt", "100 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n");
  std::vector<std::string> args{QUENZA_EXE, "--level", "1/1/2", "--size", "540x960", "--frames", "420",
                                "--data-dir", data.str(), "--input", (data.path() / "input.txt").string(),
                                "--screenshot", "95:" + (shots.path() / "board.png").string(),
                                "--screenshot", "410:" + (shots.path() / "result.png").string()};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

  engine::EngineOptions o;
  o.assetsDir = shots.str();
  o.logToStderr = false;
  engine::Engine e(o);
  Shot board{e.assets().LoadTexture("board")}, result{e.assets().LoadTexture("result")};
  ASSERT_TRUE(board.t && result.t);
  ASSERT_EQ(board.t->width, 540);
  ASSERT_EQ(board.t->height, 960);

  // The board fills the middle of the screen with tiles and track: far from a flat colour.
  float mean = 0, spread = 0;
  board.Stats(60, 260, 480, 700, mean, spread);
  EXPECT_GT(spread, 25.0f);
  // The button bar at the bottom and the heads-up display at the top are drawn.
  board.Stats(20, 820, 520, 920, mean, spread);
  EXPECT_GT(spread, 20.0f);
  board.Stats(20, 80, 520, 180, mean, spread);
  EXPECT_GT(spread, 20.0f);

  // The result card: a light panel over the dimmed scene.
  float cardMean = 0, sideMean = 0;
  result.Stats(120, 200, 420, 300, cardMean, spread);
  result.Stats(0, 860, 30, 950, sideMean, spread);
  EXPECT_GT(cardMean, 180.0f);
  EXPECT_LT(sideMean, cardMean - 60.0f);

  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_EQ(store.GetInt("qz2stars_1_1_2"), 3);
  EXPECT_EQ(store.GetInt("qz2bmoves_1_1_2"), 1);
}

}  // namespace
