// The reward screens in a real window: the gift scene waiting, picking and after a prize (with the
// reminder question), both shops, an alert and the achievements list, each checked on its pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "engine/store/prefs.h"
#include "levels/gift_timer.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

struct Shot {
  std::shared_ptr<engine::Texture> t;
  glm::vec3 At(int x, int y) const {  // origin top-left
    std::size_t i = (static_cast<std::size_t>(y) * t->width + x) * 4;
    return {t->rgba[i], t->rgba[i + 1], t->rgba[i + 2]};
  }
  float Mean(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2, ++n) {
        glm::vec3 c = At(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    return static_cast<float>(sum / n);
  }
  float Spread(int x0, int y0, int x1, int y1) const {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2, ++n) {
        glm::vec3 c = At(x, y);
        double v = (c.r + c.g + c.b) / 3.0;
        sum += v;
        sq += v * v;
      }
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
  }
  // Pixels in a box whose colour is mostly the given channel (0 red, 1 green, 2 blue).
  int Dominant(int channel, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        glm::vec3 c = At(x, y);
        float main = c[channel], other = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
        n += main > 120 && main > other + 50 ? 1 : 0;
      }
    return n;
  }
};

class RewardWindow : public ::testing::Test {
 protected:
  // Runs the game in a window; screenshots are "FRAME:name".
  void Run(const std::string& scene, const std::string& input, const std::vector<std::string>& shots, int frames) {
    data.Write("input.txt", input);
    std::vector<std::string> args{QUENZA_EXE,  "--scene",    scene,      "--size", "540x960", "--frames",
                                  std::to_string(frames), "--data-dir", data.str(), "--input",
                                  (data.path() / "input.txt").string()};
    for (const std::string& s : shots) {
      const auto colon = s.find(':');
      args.push_back("--screenshot");
      args.push_back(s.substr(0, colon + 1) + (pictures.path() / (s.substr(colon + 1) + ".png")).string());
    }
    ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);
  }
  Shot Load(const std::string& name) {
    engine::EngineOptions o;
    o.assetsDir = pictures.str();
    o.logToStderr = false;
    engine::Engine e(o);
    Shot s{e.assets().LoadTexture(name)};
    EXPECT_TRUE(s.t) << name;
    if (s.t) {
      EXPECT_EQ(s.t->width, 540);
      EXPECT_EQ(s.t->height, 960);
    }
    return s;
  }
  // A light card in the middle over a dimmed screen.
  void ExpectCard(const Shot& s, int y0, int y1) {
    EXPECT_GT(s.Mean(150, y0, 390, y1), 170.0f);
    EXPECT_LT(s.Mean(0, 900, 40, 955), 80.0f);
  }

  testing_support::TempDir data, pictures;
};

TEST_F(RewardWindow, GiftWaitingShowsTheCountdownPanel) {
  {
    engine::Prefs store((data.path() / "prefs.sqlite3").string());
    store.SetString("quenza2_lastMysteryBoxTime",
                    gift_timer::EncodeUtc(gift_timer::TicksFrom(std::chrono::system_clock::now())));
    store.Save();
  }
  Run("SceneMysteryBox", "", {"30:waiting"}, 40);
  Shot s = Load("waiting");
  if (!s.t) return;
  // The light timer panel with dark digits, the ribbon above it.
  EXPECT_GT(s.Mean(150, 380, 390, 470), 150.0f);
  EXPECT_GT(s.Spread(130, 480, 410, 560), 40.0f);
  EXPECT_GT(s.Dominant(0, 100, 190, 440, 280), 200);
  // The tier was decided from measured memory: the driver's renderer query answered.
  std::ifstream log(data.path() / "quenza.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("MB of video memory"), std::string::npos);
  EXPECT_NE(text.find("Android Device Quality: "), std::string::npos);
}

TEST_F(RewardWindow, GiftPickShowsThreeBoxesAndAPrizeEndsWithTheReminderQuestion) {
  Run("SceneMysteryBox", "200 tap Box1\n", {"60:picking", "700:prize"}, 710);
  Shot pick = Load("picking"), prize = Load("prize");
  if (!pick.t || !prize.t) return;
  // Red, blue and green boxes from top to bottom.
  EXPECT_GT(pick.Dominant(0, 190, 230, 350, 370), 300);
  EXPECT_GT(pick.Dominant(2, 190, 420, 350, 560), 300);
  EXPECT_GT(pick.Dominant(1, 190, 610, 350, 750), 300);
  // After the prize the reminder question stands over the opened boxes.
  ExpectCard(prize, 300, 360);
  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_NE(store.GetString("quenza2_lastMysteryBoxTime", "0"), "0");
  EXPECT_GT(store.GetInt("quenza2_hints", 3) + store.GetInt("quenza2_keys", 2), 5);
  EXPECT_EQ(store.GetInt("quenza2_shownNotificationPrompt", 0), 1);
}

TEST_F(RewardWindow, BothShopsTheAlertAndTheAchievementsList) {
  Run("ShopPreview",
      "10 tap Buttons/Hints\n70 tap Main Camera/Cards/HintShop/Back\n100 tap Buttons/Keys\n"
      "160 tap Main Camera/Cards/KeyShop/Back\n200 tap Buttons/Alert\n260 tap Alert/Card/Button1\n"
      "300 tap Buttons/Achievements\n310 tap Buttons/Achievements\n",
      {"60:hintshop", "150:keyshop", "250:alert", "360:achievements"}, 370);
  Shot hint = Load("hintshop"), keys = Load("keyshop"), alert = Load("alert"), list = Load("achievements");
  if (!hint.t || !keys.t || !alert.t || !list.t) return;
  ExpectCard(hint, 330, 380);
  ExpectCard(keys, 330, 380);
  EXPECT_GT(keys.Dominant(0, 80, 380, 230, 520) + keys.Dominant(1, 80, 380, 230, 520), 20);  // the golden key
  ExpectCard(alert, 380, 420);
  // The list: a tall light card with rows of text.
  EXPECT_GT(list.Mean(60, 150, 480, 800), 120.0f);
  EXPECT_LT(list.Mean(0, 400, 12, 600), 80.0f);
  EXPECT_GT(list.Spread(60, 130, 480, 820), 15.0f);
}

}  // namespace
