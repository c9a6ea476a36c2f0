// The game started as a player starts it: the splash, then the menu; a theme, a pack and a level
// chosen with the pointer and the level won. Screenshots of the turntable, the pack list, the
// locked-pack dialog and the level grid are checked region by region.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

struct Shot {
  std::shared_ptr<engine::Texture> t;
  glm::vec3 At(int x, int y) const {  // origin top-left, as written
    std::size_t i = (static_cast<std::size_t>(y) * t->width + x) * 4;
    return {t->rgba[i], t->rgba[i + 1], t->rgba[i + 2]};
  }
  // Mean colour and brightness spread in a box.
  glm::vec3 Mean(int x0, int y0, int x1, int y1, float* spread = nullptr) const {
    glm::dvec3 sum(0.0);
    double b = 0, bb = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        glm::vec3 c = At(x, y);
        sum += glm::dvec3(c);
        double v = (c.r + c.g + c.b) / 3.0;
        b += v;
        bb += v * v;
        ++n;
      }
    if (spread) *spread = static_cast<float>(std::sqrt(std::max(0.0, bb / n - (b / n) * (b / n))));
    return glm::vec3(sum / static_cast<double>(n));
  }
};

float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(MenuWindow, FromTheSplashThroughTheMenuIntoALevelWonWithThePointer) {
  testing_support::TempDir data, shots;
  {
    // Level 1 is already won, so level 2 of the first pack is open.
    engine::Prefs store((data.path() / "prefs.sqlite3").string());
    store.SetInt("qz2curLevel1_1", 2);
    store.SetInt("qz2stars_1_1_1", 2);
    store.Save();
  }
  data.Write("input.txt",
             "# theme select: step right and back, then tap the board\n"
             "160 tap ThemeRightArrow\n"
             "190 tap ThemeLeftArrow\n"
             "230 tap Turntable/Board1(Clone)\n"
             "# pack list: the locked pack opens its dialog, which is closed again\n"
             "290 tap PackButton2\n"
             "330 tap LockedPackDialog/Close\n"
             "370 tap PackButton1\n"
             "# level grid: level 2, then the winning slide of the play window test\n"
             "430 tap LevelButton2\n"
             "560 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n");
  auto shot = [&](const char* name) { return (shots.path() / (std::string(name) + ".png")).string(); };
  std::vector<std::string> args{QUENZA_EXE, "--size", "540x960", "--frames", "880", "--data-dir", data.str(),
                                "--input", (data.path() / "input.txt").string(),
                                "--screenshot", "20:" + shot("splash"), "--screenshot", "150:" + shot("turntable"),
                                "--screenshot", "280:" + shot("packs"), "--screenshot", "320:" + shot("dialog"),
                                "--screenshot", "420:" + shot("grid")};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

  engine::EngineOptions o;
  o.assetsDir = shots.str();
  o.logToStderr = false;
  engine::Engine e(o);
  Shot splash{e.assets().LoadTexture("splash")}, table{e.assets().LoadTexture("turntable")},
      packs{e.assets().LoadTexture("packs")}, dialog{e.assets().LoadTexture("dialog")}, grid{e.assets().LoadTexture("grid")};
  ASSERT_TRUE(splash.t && table.t && packs.t && dialog.t && grid.t);
  ASSERT_EQ(table.t->width, 540);
  ASSERT_EQ(table.t->height, 960);
  float spread = 0;

  // The splash: white around the studio mark, colour in the middle (or still fading in).
  EXPECT_GT(Brightness(splash.Mean(0, 0, 540, 150)), 245.0f);

  // The turntable: a board of tiles in the middle, the orange play button below, a title above.
  table.Mean(140, 250, 400, 560, &spread);
  EXPECT_GT(spread, 25.0f);
  const glm::vec3 play = table.Mean(220, 800, 320, 850);
  EXPECT_GT(play.r, 180.0f);
  EXPECT_LT(play.b, 120.0f);
  table.Mean(90, 60, 450, 130, &spread);
  EXPECT_GT(spread, 20.0f);

  // The pack list: the open first pack is light, the locked second one greyer; each has a picture.
  const glm::vec3 open = packs.Mean(250, 250, 470, 350), locked = packs.Mean(250, 412, 470, 512);
  EXPECT_GT(Brightness(open), Brightness(locked) + 20.0f);
  packs.Mean(60, 240, 180, 360, &spread);
  EXPECT_GT(spread, 20.0f);
  packs.Mean(60, 120, 480, 190, &spread);  // the header title
  EXPECT_GT(spread, 10.0f);

  // The locked-pack dialog: a light card over the dimmed list.
  const float card = Brightness(dialog.Mean(150, 560, 390, 620));
  const float side = Brightness(dialog.Mean(0, 880, 40, 950));
  EXPECT_GT(card, 200.0f);
  EXPECT_LT(side, card - 80.0f);
  dialog.Mean(170, 220, 370, 400, &spread);  // the pack's picture
  EXPECT_GT(spread, 15.0f);

  // The level grid: open levels 1 and 2 are light, level 3 (closed) is dark.
  const float one = Brightness(grid.Mean(60, 260, 130, 340)), three = Brightness(grid.Mean(295, 260, 360, 340));
  EXPECT_GT(one, three + 30.0f);

  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_EQ(store.GetInt("qz2stars_1_1_2"), 3);
  EXPECT_EQ(store.GetInt("qz2curLevel1_1"), 3);
}

}  // namespace
