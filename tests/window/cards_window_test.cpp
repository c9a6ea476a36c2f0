// The play scene's cards in a real window: the result card with its "+1 HINT" offer, the advert
// card the offer opens, the hint it grants, the tutorial card with its picture and the pause card.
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

class CardsWindow : public ::testing::Test {
 protected:
  Shot Load(const std::string& name) {
    if (!engine_) {
      engine::EngineOptions o;
      o.assetsDir = shots.str();
      o.logToStderr = false;
      engine_ = std::make_unique<engine::Engine>(o);
    }
    return Shot{engine_->assets().LoadTexture(name)};
  }
  testing_support::TempDir data, shots;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CardsWindow, TheResultCardOffersAHintThroughAnAdvert) {
  // Normal 1-6 in its two moves; then the offer's button, the advert, and its close button once
  // the video has run its five seconds.
  data.Write("input.txt",
             "100 drag-world 4.5 -4.5 0 8.1 -4.5 0 10\n"
             "130 drag-world 4.5 -9 0 4.5 -5.4 0 10\n"
             "500 tap Main Camera/Cards/ResultCard/HintPanel/Watch\n"
             "960 tap AdvertClose\n");
  std::vector<std::string> args{QUENZA_EXE, "--level", "1/1/6", "--size", "540x960", "--frames", "1030",
                                "--data-dir", data.str(), "--input", (data.path() / "input.txt").string(),
                                "--screenshot", "480:" + (shots.path() / "result.png").string(),
                                "--screenshot", "560:" + (shots.path() / "advert.png").string(),
                                "--screenshot", "1020:" + (shots.path() / "rewarded.png").string()};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);

  Shot result = Load("result"), advert = Load("advert"), rewarded = Load("rewarded");
  ASSERT_TRUE(result.t && advert.t && rewarded.t);
  // The card: light, with its title, stars and buttons (far from flat), over the dimmed scene.
  EXPECT_GT(result.Mean(80, 300, 460, 480), 170.0f);
  EXPECT_GT(result.Spread(60, 140, 480, 720), 40.0f);
  // The offer's row sits on the card.
  EXPECT_GT(result.Spread(120, 530, 480, 610), 30.0f);
  // The advert covers the screen: dark all round, with its picture and its close button.
  EXPECT_LT(advert.Mean(0, 0, 540, 30), 40.0f);
  EXPECT_LT(advert.Mean(0, 900, 540, 960), 40.0f);
  EXPECT_GT(advert.Spread(0, 0, 540, 960), 30.0f);
  // Back on the card, the advert gone.
  EXPECT_GT(rewarded.Mean(80, 300, 460, 480), 170.0f);

  engine::Prefs store((data.path() / "prefs.sqlite3").string());
  EXPECT_EQ(store.GetInt("quenza2_hints", 3), 4);  // one hint for the video
  EXPECT_EQ(store.GetInt("qz2stars_1_1_6"), 3);
}

TEST_F(CardsWindow, TheTutorialCardShowsItsPictureAndThePauseCardItsButtons) {
  std::vector<std::string> tutorial{QUENZA_EXE, "--level", "4/1/1", "--size", "540x960", "--frames", "210",
                                    "--data-dir", data.str(), "--screenshot",
                                    "200:" + (shots.path() / "tutorial.png").string()};
  ASSERT_EQ(window_testing::RunProcess(tutorial, (data.path() / "out1.txt").string()), 0);
  data.Write("pause.txt", "150 key back\n");
  testing_support::TempDir data2;
  std::vector<std::string> pause{QUENZA_EXE, "--level", "1/2/6", "--size", "540x960", "--frames", "210",
                                 "--data-dir", data2.str(), "--input", (data.path() / "pause.txt").string(),
                                 "--screenshot", "200:" + (shots.path() / "pause.png").string()};
  ASSERT_EQ(window_testing::RunProcess(pause, (data.path() / "out2.txt").string()), 0);

  Shot tut = Load("tutorial"), paused = Load("pause");
  ASSERT_TRUE(tut.t && paused.t);
  // The picture: a pale sky with coloured shapes, framed by the white card.
  const glm::vec3 sky = tut.At(100, 280);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(tut.Spread(90, 260, 450, 530), 25.0f);
  EXPECT_GT(tut.Mean(40, 160, 80, 700), 200.0f);
  // The pause card: a light card with three buttons over the dimmed board.
  EXPECT_GT(paused.Mean(100, 320, 440, 360), 170.0f);
  EXPECT_GT(paused.Spread(60, 260, 480, 660), 20.0f);
  EXPECT_LT(paused.Mean(0, 760, 30, 860), 120.0f);
}

}  // namespace
