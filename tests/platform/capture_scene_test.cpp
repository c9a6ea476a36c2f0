// Demo capture, switched on as a demo-capture build would: the capture scene's restart button
// hands the view to the theme's capture camera and its menu button leaves for the menu.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "play/game_screen_capture_controller.h"
#include "tests/rewards/reward_scene.h"

namespace {

class CaptureScene : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testing_support::RewardScene>(data.str());
    GlobalSettings::DemoCaptureMode = true;
    // Demo capture starts on the last level it showed.
    s->eng().prefs().SetInt("dmmmTheme", static_cast<int>(GameTheme::Ice));
    s->eng().prefs().SetInt("dmmmPack", 1);
    s->eng().prefs().SetInt("dmmmLevel", 1);
    s->Load("SceneGameForCapture");
    s->Step(3);
  }
  void TearDown() override {
    s.reset();
    GlobalSettings::DemoCaptureMode = false;
  }
  testing_support::TempDir data;
  std::unique_ptr<testing_support::RewardScene> s;
};

TEST_F(CaptureScene, RestartSwitchesToTheThemesCaptureCameraAndMenuLeaves) {
  auto& capture = s->Find<GameScreenCaptureController>();
  ASSERT_TRUE(capture.activeCamera);
  s->Tap(*capture.buttonRestart);
  EXPECT_EQ(capture.activeCamera.get(), capture.cameraIce.get());
  EXPECT_TRUE(capture.cameraIce->gameObject().activeSelf());
  EXPECT_FALSE(s->Object("Main Camera").activeSelf());
  s->Tap(*capture.buttonMenu);
  EXPECT_EQ(s->eng().activeSceneName(), "SceneMenu");
}

}  // namespace
