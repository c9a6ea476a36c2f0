// The menu and a level's pause card in a window in Japanese, Korean, Russian and Traditional
// Chinese: the turntable's theme title, the locked-pack dialog, the level grid's title and the
// pause card, each checked where its writing stands: there, and clear of the card's edges.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;

const char* kLanguages[] = {"Japanese", "Korean", "Russian", "ChineseTraditional"};

// A band of a 540x960 screenshot that holds one line of dark writing on a light face: the columns
// of that face (inside its card, or the screen) and how far the writing must keep from them.
struct Line {
  const char* what;
  int y0, y1;
  int x0, x1;
  int margin;
  float ink = 110.0f;  // darker than this is writing
};

// The menu's main camera shows ten units top to bottom (96 pixels a unit at 540x960).
const Line kTurntable[] = {{"theme title", 630, 684, 0, 540, 30}, {"theme subtitle", 688, 718, 0, 540, 30, 140.0f}};
// The dialog's card spans columns 86 to 456; its close button stands from column 405 in the
// title's rows, and the picture's padlock reaches down to row 465.
const Line kDialog[] = {{"pack title", 222, 270, 92, 402, 6}, {"pack description", 470, 497, 88, 454, 10, 140.0f}};
// The grid's title, right of the back arrow (which ends at column 118).
const Line kGrid[] = {{"pack title", 122, 172, 125, 540, 20}};
// The pause card spans columns 36 to 508, its buttons 98 to 448.
const Line kPause[] = {{"title", 255, 320, 40, 506, 12}, {"resume label", 375, 415, 100, 446, 8}};

class LocalisedMenuWindow : public ::testing::Test {
 protected:
  Shot Load(const std::string& name) {
    if (!folder_) folder_ = std::make_unique<window_testing::ShotFolder>(shots.str());
    return folder_->Load(name);
  }
  std::string ShotPath(const std::string& name) { return (shots.path() / (name + ".png")).string(); }

  // Each line is written, and its writing keeps clear of the edges of its face.
  void CheckLines(const Shot& shot, const std::string& name, const Line* lines, std::size_t count) {
    ASSERT_TRUE(shot.t) << name;
    ASSERT_EQ(shot.t->width, 540) << name;
    for (std::size_t i = 0; i < count; ++i) {
      const Line& l = lines[i];
      const auto [first, last] = shot.InkColumns(l.x0, l.y0, l.x1, l.y1, l.ink);
      ASSERT_GE(first, 0) << name << ": no " << l.what << " written";
      EXPECT_GT(last - first, 20) << name << ": " << l.what;
      EXPECT_GE(first, l.x0 + l.margin) << name << ": the " << l.what << " runs to its left edge";
      EXPECT_LE(last, l.x1 - l.margin) << name << ": the " << l.what << " runs to its right edge";
    }
  }

  testing_support::TempDir data, shots;
  std::unique_ptr<window_testing::ShotFolder> folder_;
};

TEST_F(LocalisedMenuWindow, MenuAndPauseCardReadInFourScriptsInsideTheirCards) {
  data.Write("menu.txt",
             "70 tap TurntableUI/ThemePlay\n"
             "130 tap PackButton2\n"  // locked: its dialog opens
             "190 tap LockedPackDialog/Close\n"
             "230 tap PackButton1\n");
  data.Write("level.txt", "105 key back\n");
  std::map<std::string, double> titles;
  for (const char* lang : kLanguages) {
    const std::string l = lang;
    testing_support::TempDir menuRun, levelRun;
    std::vector<std::string> menu{QUENZA_EXE, "--scene", "SceneMenu", "--size", "540x960", "--lang", lang,
                                  "--frames", "290", "--data-dir", menuRun.str(),
                                  "--input", (data.path() / "menu.txt").string(),
                                  "--screenshot", "60:" + ShotPath("turntable_" + l),
                                  "--screenshot", "180:" + ShotPath("dialog_" + l),
                                  "--screenshot", "285:" + ShotPath("grid_" + l)};
    ASSERT_EQ(window_testing::RunProcess(menu, (menuRun.path() / "out.txt").string()), 0) << lang;
    std::vector<std::string> level{QUENZA_EXE, "--level", "1/1/5", "--size", "540x960", "--lang", lang,
                                   "--frames", "145", "--data-dir", levelRun.str(),
                                   "--input", (data.path() / "level.txt").string(),
                                   "--screenshot", "140:" + ShotPath("pause_" + l)};
    ASSERT_EQ(window_testing::RunProcess(level, (levelRun.path() / "out.txt").string()), 0) << lang;

    const Shot turntable = Load("turntable_" + l), dialog = Load("dialog_" + l), grid = Load("grid_" + l),
               pause = Load("pause_" + l);
    CheckLines(turntable, "turntable in " + l, kTurntable, std::size(kTurntable));
    CheckLines(dialog, "locked-pack dialog in " + l, kDialog, std::size(kDialog));
    CheckLines(grid, "level grid in " + l, kGrid, std::size(kGrid));
    CheckLines(pause, "pause card in " + l, kPause, std::size(kPause));
    // The dialog's card is up, light, over the darkened menu.
    EXPECT_GT(dialog.Mean(110, 300, 430, 420), 150.0f) << lang;
    EXPECT_LT(dialog.Mean(10, 800, 70, 950), 120.0f) << lang;
    titles[l] = turntable.Print(40, 630, 500, 684);
  }
  // Four scripts, four different titles.
  for (const auto& [a, pa] : titles)
    for (const auto& [b, pb] : titles)
      if (a < b) {
        EXPECT_NE(pa, pb) << a << " and " << b;
      }
}

}  // namespace
