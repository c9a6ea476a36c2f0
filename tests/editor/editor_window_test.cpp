// The level editor in a real window: a level chosen with the widgets, a palette tile selected and
// a drop-down's list open, each in a screenshot; the store keeps the choice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "tests/editor/widget_layout.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using testing_support::WidgetLayout;

using window_testing::Shot;

// The scene's widget rectangles (tools/scenegen/editor_scene.py).
const glm::vec4 kTheme{0.02f, 0.012f, 0.215f, 0.085f};
const glm::vec4 kMode{0.25f, 0.012f, 0.2f, 0.085f};
const glm::vec4 kLevel{0.635f, 0.012f, 0.15f, 0.085f};

TEST(EditorWindow, ALevelThePaletteAndTheWidgetsAreDrawn) {
  testing_support::TempDir data, shots;
  const WidgetLayout l{540, 960};
  const std::string theme = l.Xy(l.BoxCentre(kTheme)), normal = l.Xy(l.OptionCentre(kTheme, 1));
  const std::string level = l.Xy(l.BoxCentre(kLevel)), mode = l.Xy(l.BoxCentre(kMode));
  // Palette slot 4: the UI camera shows 20 world units over the screen height, centred on x 1000.
  const std::string slot = std::to_string(std::lround(270 + (-4.2 + 0.35 + 4 * 0.7) * 48)) + " " +
                           std::to_string(std::lround(480 + 3.2 * 48));
  data.Write("input.txt", "5 down " + theme + "\n6 up " + theme + "\n10 move " + normal + "\n11 down " + normal +
                              "\n12 up " + normal + "\n20 down " + level + "\n21 up " + level +
                              "\n23 text 5\n24 key enter\n30 down " + slot + "\n31 up " + slot + "\n50 down " + mode +
                              "\n51 up " + mode + "\n");
  std::vector<std::string> args{QUENZA_EXE, "--scene", "SceneLevelEditor", "--size", "540x960", "--frames", "62",
                                "--data-dir", data.str(), "--input", (data.path() / "input.txt").string(),
                                "--screenshot", "28:" + (shots.path() / "unselected.png").string(),
                                "--screenshot", "40:" + (shots.path() / "level.png").string(),
                                "--screenshot", "58:" + (shots.path() / "list.png").string()};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

  engine::EngineOptions o;
  o.assetsDir = shots.str();
  o.logToStderr = false;
  engine::Engine e(o);
  Shot shot{e.assets().LoadTexture("level")}, list{e.assets().LoadTexture("list")},
      unselected{e.assets().LoadTexture("unselected")};
  ASSERT_TRUE(shot.t && list.t && unselected.t);
  ASSERT_EQ(shot.t->width, 540);
  ASSERT_EQ(shot.t->height, 960);

  float mean = 0, spread = 0;
  shot.Stats(170, 250, 370, 460, mean, spread);  // the loaded level's board
  EXPECT_GT(spread, 25.0f);
  shot.Stats(60, 615, 480, 750, mean, spread);  // the palette
  EXPECT_GT(spread, 25.0f);
  shot.Stats(60, 830, 480, 870, mean, spread);  // the command buttons
  EXPECT_GT(spread, 25.0f);
  shot.Stats(10, 5, 530, 70, mean, spread);  // captions and boxes of the widgets
  EXPECT_GT(spread, 25.0f);
  // The selection marker turns palette slot 4 yellow.
  auto yellowness = [](const Shot& s) {
    const int sx = static_cast<int>(std::lround(270 + (-4.2 + 0.35 + 4 * 0.7) * 48)), sy = 634;
    double sum = 0;
    for (int y = sy - 14; y <= sy + 14; ++y)
      for (int x = sx - 14; x <= sx + 14; ++x) {
        glm::vec3 c = s.At(x, y);
        sum += (c.r + c.g) / 2.0 - c.b;
      }
    return sum / (29.0 * 29.0);
  };
  EXPECT_GT(yellowness(shot), yellowness(unselected) + 40.0);

  // The mode list lies open below its box: a light panel where the board's dark frame was.
  float before = 0, after = 0;
  const glm::vec2 below = l.OptionCentre(kMode, 1);
  const int bx = static_cast<int>(below.x), by = static_cast<int>(below.y);
  shot.Stats(bx - 15, by - 8, bx + 15, by + 8, before, spread);
  list.Stats(bx - 15, by - 8, bx + 15, by + 8, after, spread);
  EXPECT_GT(after, 170.0f);
  EXPECT_LT(before, after - 60.0f);

  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_EQ(store.GetInt("le_ct"), 1);
  EXPECT_EQ(store.GetInt("le_cl_1_1"), 5);
}

}  // namespace
