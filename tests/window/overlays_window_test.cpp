// Cards over cards in a real window, on a phone and a tall phone: the rate prompt over the result
// card after a win, and the key shop opened from the locked-pack dialog and closed again. The top
// card is whole and nothing of the card beneath shows through it, in every frame taken.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;

struct Size {
  int w, h;
};

class OverlaysWindow : public ::testing::TestWithParam<Size> {
 protected:
  // Read once the run is over (the folder's engine stands for the run's own meanwhile).
  Shot Load(const std::string& name) {
    if (!folder_) folder_ = std::make_unique<window_testing::ShotFolder>(shots.str());
    return folder_->Load(name);
  }
  std::string SizeArg() const { return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h); }
  std::string ShotArg(int frame, const std::string& name) const {
    return std::to_string(frame) + ":" + (shots.path() / (name + ".png")).string();
  }
  // A box given in fractions of the screen, in pixels.
  int X(float f) const { return static_cast<int>(f * static_cast<float>(GetParam().w)); }
  int Y(float f) const { return static_cast<int>(f * static_cast<float>(GetParam().h)); }

  testing_support::TempDir data, shots;
  std::unique_ptr<window_testing::ShotFolder> folder_;
};

TEST_P(OverlaysWindow, TheRatePromptStandsWholeInFrontOfTheResultCard) {
  {
    engine::Prefs store((data.path() / "prefs.sqlite3").string());
    store.SetInt("quenza2_ratePromptLevelThreshold", 0);  // due after this win
    store.Save();
  }
  // Normal 1-6 in its two moves; the prompt opens once the stars have popped in.
  data.Write("input.txt", "100 drag-world 4.5 -4.5 0 8.1 -4.5 0 10\n130 drag-world 4.5 -9 0 4.5 -5.4 0 10\n");
  std::vector<std::string> args{QUENZA_EXE, "--level", "1/1/6", "--size", SizeArg(), "--frames", "700",
                                "--data-dir", data.str(), "--input", (data.path() / "input.txt").string(),
                                "--screenshot", ShotArg(690, "prompt")};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);
  Shot prompt = Load("prompt");
  ASSERT_TRUE(prompt.t);
  // Between its title and its first button the prompt's own face is bare: none of the card's
  // moves, progress or hint offer beneath shows through.
  EXPECT_GT(prompt.Mean(X(0.2f), Y(0.41f), X(0.8f), Y(0.48f)), 200.0f);
  EXPECT_LT(prompt.Spread(X(0.2f), Y(0.41f), X(0.8f), Y(0.48f)), 8.0f);
  // Its title and its two buttons' labels are there.
  EXPECT_GE(prompt.InkColumns(X(0.1f), Y(0.34f), X(0.9f), Y(0.40f)).first, 0);
  EXPECT_GE(prompt.InkColumns(X(0.3f), Y(0.50f), X(0.7f), Y(0.56f)).first, 0);
  EXPECT_GE(prompt.InkColumns(X(0.3f), Y(0.58f), X(0.7f), Y(0.64f)).first, 0);
  // Whole: the screen's edges beside it are the dimmed scene, not the prompt's face.
  EXPECT_LT(prompt.Mean(0, Y(0.42f), X(0.02f), Y(0.6f)), 160.0f);
  EXPECT_LT(prompt.Mean(X(0.98f), Y(0.42f), GetParam().w, Y(0.6f)), 160.0f);
}

// The shop's green "VIDEO" and the dialog's blue pack picture: when both show in the middle of the
// screen at once, the two cards are drawn through each other.
int Count(const Shot& s, int x0, int y0, int x1, int y1, bool green) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const glm::vec3 c = s.At(x, y);
      const bool hit = green ? (c.g > c.r + 60 && c.g > c.b + 30) : (c.b > 220 && c.r < 120 && c.g > 120 && c.g < 180);
      n += hit ? 1 : 0;
    }
  return n;
}

TEST_P(OverlaysWindow, TheKeyShopOpenedFromTheLockedPackStandsWholeInFrontAndOneCardIsInFrontAsItLeaves) {
  data.Write("input.txt",
             "30 tap TurntableUI/ThemePlay\n80 tap PackButton2\n140 tap LockedPackDialog/Unlock\n200 key back\n");
  std::vector<std::string> args{QUENZA_EXE, "--scene", "SceneMenu", "--size", SizeArg(), "--frames", "260",
                                "--data-dir", data.str(), "--input", (data.path() / "input.txt").string(),
                                "--screenshot", ShotArg(130, "dialog"), "--screenshot", ShotArg(190, "shop"),
                                "--screenshot", ShotArg(250, "back")};
  for (int f = 200; f <= 208; ++f) {
    args.push_back("--screenshot");
    args.push_back(ShotArg(f, "leaving" + std::to_string(f)));
  }
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);
  const int x0 = X(0.08f), x1 = X(0.92f), y0 = Y(0.22f), y1 = Y(0.74f);
  Shot dialog = Load("dialog"), shop = Load("shop"), back = Load("back");
  ASSERT_TRUE(dialog.t && shop.t && back.t);
  ASSERT_GT(Count(dialog, x0, y0, x1, y1, false), 50);  // the pack picture
  // The shop on top: its video button, its title, nothing of the dialog through it, whole.
  EXPECT_GT(Count(shop, x0, y0, x1, y1, true), 50);
  EXPECT_EQ(Count(shop, x0, y0, x1, y1, false), 0);
  EXPECT_GE(shop.InkColumns(X(0.2f), Y(0.33f), X(0.8f), Y(0.40f)).first, 0);
  EXPECT_LT(shop.Mean(0, Y(0.35f), X(0.02f), Y(0.6f)), 160.0f);
  EXPECT_LT(shop.Mean(X(0.98f), Y(0.35f), GetParam().w, Y(0.6f)), 160.0f);
  // Back: the dialog returns and the shop slides away behind it, never through it.
  for (int f = 200; f <= 208; ++f) {
    Shot s = Load("leaving" + std::to_string(f));
    ASSERT_TRUE(s.t);
    const int green = Count(s, x0, y0, x1, y1, true), blue = Count(s, x0, y0, x1, y1, false);
    EXPECT_FALSE(green > 20 && blue > 20) << "frame " << f << ": " << green << " green, " << blue << " blue";
  }
  EXPECT_GT(Count(back, x0, y0, x1, y1, false), 50);
  EXPECT_EQ(Count(back, x0, y0, x1, y1, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlaysWindow, ::testing::Values(Size{540, 960}, Size{1080, 2400}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
