// The menu's button row in a window: the row with the gift's countdown, then the settings dialog,
// the rate prompt, the hint shop and the key shop opened from it, on a phone and a tall screen in
// two languages. Each screenshot is read back: the row and the gift where they belong, each dialog
// lit over the dimmed menu with its words on it, the row away meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "engine/core/engine.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "levels/gift_timer.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"
#include "tests/window/screenshot_stats.h"

namespace {

using window_testing::Shot;

struct Screen {
  const char* size;
  int w, h;
  const char* lang;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.size << " " << s.lang; }

class MenuRowWindow : public ::testing::TestWithParam<Screen> {};

// The share of pixels in a box that are the gift's red.
float RedShare(const Shot& s, int x0, int y0, int x1, int y1) {
  int red = 0, n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2, ++n) {
      const glm::vec3 c = s.At(x, y);
      if (c.r > 170 && c.g < 110 && c.b < 110) ++red;
    }
  return static_cast<float>(red) / static_cast<float>(n);
}

TEST_P(MenuRowWindow, EachRowButtonOpensItsDialogOverTheDimmedMenu) {
  const Screen sc = GetParam();
  testing_support::TempDir data, shots;
  {
    engine::Prefs store((data.path() / "prefs.sqlite3").string());
    store.SetInt("quenza2_firstRun", 1);
    store.SetInt("APQused", 5);  // a device that shows the achievements button
    // The last gift an hour and a bit short of a day ago: the countdown runs.
    const auto taken = std::chrono::system_clock::now() - std::chrono::seconds(86400 - 3700);
    store.SetString("quenza2_lastMysteryBoxTime", gift_timer::EncodeUtc(gift_timer::TicksFrom(taken)));
    store.Save();
  }
  data.Write("input.txt",
             "40 tap SettingsButton\n"
             "80 tap SettingsCard/Close\n"
             "130 tap RatingsButton\n"
             "170 tap RatePrompt/fastRateMePanel/fastBackButton\n"
             "230 tap ShopButton\n"
             "270 tap Cards/HintShop/Back\n"
             "310 tap Turntable/Board1(Clone)\n"  // the board takes the release: no pack under it takes it too
             "350 tap KeyCounter/ClickArea\n"
             "390 key back\n");
  const std::vector<std::pair<int, std::string>> frames = {
      {30, "row"}, {70, "settings"}, {160, "rate"}, {260, "hint"}, {380, "keys"}, {415, "closed"}};
  std::vector<std::string> args{QUENZA_EXE, "--scene", "SceneMenu", "--size", sc.size, "--lang", sc.lang,
                                "--frames", "420", "--data-dir", data.str(),
                                "--input", (data.path() / "input.txt").string()};
  for (const auto& [frame, name] : frames) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(frame) + ":" + (shots.path() / (name + ".png")).string());
  }
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

  engine::EngineOptions o;
  o.assetsDir = shots.str();
  o.logToStderr = false;
  engine::Engine e(o);
  std::map<std::string, Shot> s;
  for (const auto& f : frames) {
    s[f.second] = Shot{e.assets().LoadTexture(f.second)};
    ASSERT_TRUE(s[f.second].t) << f.second;
    ASSERT_EQ(s[f.second].t->width, sc.w);
  }
  const int w = sc.w, h = sc.h;
  const std::string at = std::string(sc.size) + " " + sc.lang + ": ";

  // The row along the bottom: four coloured buttons, inside the screen.
  const Shot& row = s["row"];
  const int bandTop = h * 905 / 1000, bandBottom = h * 985 / 1000;
  EXPECT_GT(row.Spread(w / 20, bandTop, w * 19 / 20, bandBottom), 30.0f) << at << "no row of buttons";
  EXPECT_LT(row.Spread(0, h - 4, w, h), row.Spread(w / 20, bandTop, w * 19 / 20, bandBottom)) << at;
  // The gift on the right, below the turntable, with its countdown under it.
  EXPECT_GT(RedShare(row, w * 2 / 3, h * 70 / 100, w, h * 80 / 100), 0.05f) << at << "no gift";
  EXPECT_LT(RedShare(row, 0, h * 70 / 100, w / 3, h * 80 / 100), 0.01f) << at;
  EXPECT_GT(row.Spread(w * 2 / 3, h * 80 / 100, w, h * 84 / 100), 20.0f) << at << "no countdown";

  // Each dialog: a light card in the middle over the dimmed menu, written on; the row is away.
  const float menuEdge = row.Mean(0, h / 3, w / 12, h * 2 / 3);
  for (const char* name : {"settings", "rate", "hint", "keys"}) {
    const Shot& d = s[name];
    EXPECT_GT(d.Mean(w * 3 / 8, h * 45 / 100, w * 5 / 8, h * 50 / 100), 190.0f) << at << name << ": no card";
    EXPECT_GT(d.Spread(w / 5, h * 30 / 100, w * 4 / 5, h * 65 / 100), 25.0f) << at << name << ": nothing written";
    EXPECT_LT(d.Mean(0, h * 90 / 100, w, h), menuEdge - 60.0f) << at << name << ": the menu is not dimmed";
    EXPECT_LT(d.Spread(w / 20, bandTop, w * 19 / 20, bandBottom), 12.0f) << at << name << ": the row is still up";
  }
  // The back key closed the key shop: the pack list is lit again.
  EXPECT_GT(s["closed"].Mean(0, h * 90 / 100, w, h), s["keys"].Mean(0, h * 90 / 100, w, h) + 60.0f) << at;

  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_EQ(store.GetInt("quenza2_ratePromptLevelThreshold"), 210) << at;
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuRowWindow,
                         ::testing::Values(Screen{"540x960", 540, 960, "English"},
                                           Screen{"1080x2400", 1080, 2400, "German"}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           return std::string(i.param.lang) + std::to_string(i.param.w);
                         });

}  // namespace
