// The pause card: its slide, the resume and back-key hand-back, the menu exit, pressed tints and the
// round trip through the settings card with a single overlay.
#include <gtest/gtest.h>

#include "levels/global_settings.h"
#include "play/game_controller.h"
#include "tests/play/screens_fixture.h"

namespace {

using screens_testing::ExpectNear;
using D = UIHelpers::CurrentDialog;

class PauseCard : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LoadScreens();
    Step();  // start steps
    pause = &Get<PauseMenu>("Pause");
    overlay = &Get<DarkOverlay>("Overlay");
  }
  // What the controller does on the menu button: open the card and run the paused screens.
  void Open() {
    pause->Initialise(true);
    standIn->state = GameState::Paused;
  }
  void OpenAndWait() {
    Open();
    StepUntil([&] { return !pause->isMoving; });
  }

  PauseMenu* pause = nullptr;
  DarkOverlay* overlay = nullptr;
};

TEST_F(PauseCard, SlidesInFromTheLeftOverAFifthOfASecondEased) {
  Open();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GamePause);
  EXPECT_TRUE(overlay->isShowing);
  // Weight from the time left before each frame's step: 1 - (t / 0.2)^2.
  Step();
  ExpectNear(Pos("Pause"), {-25.0f, 0, 0});
  Steps(6);  // 6 frames of 1/64 s gone before the 8th frame's step
  const float t = 0.2f - 7 * kDt;
  Step();
  const float w = 1.0f - (t / 0.2f) * (t / 0.2f);
  ExpectNear(Pos("Pause"), {-25.0f * (1.0f - w), 0, 0});
  const int frames = StepUntil([&] { return !pause->isMoving; });
  EXPECT_EQ(8 + frames, 13);  // 0.2 s of 1/64 s frames, ending when no time is left
  ExpectNear(Pos("Pause"), Pos("PauseAnchor"));
}

TEST_F(PauseCard, ResumeAndBackKeyHideTheOverlayOnlyWhenTheSlideOutEnds) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "resume button");
    OpenAndWait();
    const int clicks = Plays("Click");
    if (byBackKey)
      Back();
    else
      Tap("Pause/Resume");
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);  // the back key goes back at once
    EXPECT_TRUE(pause->isMoving);
    EXPECT_TRUE(overlay->isShowing);
    StepUntil([&] { return !pause->isMoving; });
    EXPECT_FALSE(overlay->isShowing);
    ExpectNear(Pos("Pause"), {-25.0f, 0, 0});
    Steps(20);  // let the back key re-arm
  }
}

TEST_F(PauseCard, ASecondBackPressWithinAFifthOfASecondIsIgnored) {
  OpenAndWait();
  Back();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  // Reopened at once (as the controller would on a back press), the next press inside the re-arm
  // time does not close it again.
  Open();
  Back();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GamePause);
  EXPECT_TRUE(pause->isOnScreen);
}

TEST_F(PauseCard, MainMenuClearsHintModeAndReturnsToTheLevelGrid) {
  GameSaveState::Instance().SetHintMode();
  OpenAndWait();
  Tap("Pause/MainMenu");
  EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
  GameSaveState& save = GameSaveState::Instance();
  EXPECT_FALSE(save.GetHintMode());
  EXPECT_TRUE(save.CheckAndClearReturnToLevelSelect());
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  EXPECT_TRUE(eng().log().Contains("Banner hidden"));
}

TEST_F(PauseCard, APressedButtonKeepsItsTintForATenthOfASecond) {
  OpenAndWait();
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  const glm::vec4 pressed = GlobalSettings::PopupButtonPressedColor.ToVec4();
  ExpectNear(Colour("Pause/Resume"), rest);
  Tap("Pause/Resume");
  ExpectNear(Colour("Pause/Resume"), pressed);
  Steps(6);  // 0.094 s after the tap
  ExpectNear(Colour("Pause/Resume"), pressed);
  Step();  // 0.109 s
  ExpectNear(Colour("Pause/Resume"), rest);
}

TEST_F(PauseCard, SettingsRoundTripKeepsOneOverlayAndNeverResumes) {
  SettingsMenuUI& settings = Get<SettingsMenuUI>("Settings");
  for (bool closeByBackKey : {false, true}) {
    SCOPED_TRACE(closeByBackKey ? "closed by the back key" : "closed by its button");
    OpenAndWait();
    Tap("Pause/SettingsButton");
    EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GameSettings);  // the back key stays with settings
    EXPECT_TRUE(settings.isOnGameMenu);
    EXPECT_FALSE(pause->unPauseGame);
    StepUntil([&] { return !pause->isMoving && !settings.isMoving; });
    ExpectNear(Pos("Settings"), Pos("SettingsAnchor"));
    ExpectNear(Pos("Pause"), {-25.0f, 0, 0});
    EXPECT_TRUE(overlay->isShowing);           // the pause card's slide-out did not hide it
    EXPECT_FALSE(overlay->wasAlreadyShowing);  // and settings did not show it a second time

    if (closeByBackKey)
      Back();
    else
      Tap("Settings/Close");
    EXPECT_EQ(UIHelpers::CurrentDialogActive, D::GamePause);
    EXPECT_TRUE(pause->isOnScreen);
    StepUntil([&] { return !pause->isMoving; });
    ExpectNear(Pos("Pause"), Pos("PauseAnchor"));
    ExpectNear(Pos("Settings"), Pos("SettingsAnchor") - glm::vec3(25, 0, 0));
    EXPECT_TRUE(overlay->isShowing);
    EXPECT_FALSE(overlay->wasAlreadyShowing);

    // Resuming now takes the one overlay away.
    Steps(20);
    Tap("Pause/Resume");
    StepUntil([&] { return !pause->isMoving; });
    EXPECT_FALSE(overlay->isShowing);
    Steps(20);
  }
}

TEST_F(PauseCard, SettingsTogglesStoreTheirSettingAndRelabel) {
  OpenAndWait();
  Tap("Pause/SettingsButton");
  SettingsMenuUI& settings = Get<SettingsMenuUI>("Settings");
  StepUntil([&] { return !settings.isMoving; });
  EXPECT_EQ(TextOf("Settings/SfxLabel"), "SOUND FX ON");
  EXPECT_EQ(TextOf("Settings/MusicLabel"), "MUSIC ON");
  EXPECT_EQ(TextOf("Settings/VibrateLabel"), "VIBRATION ON");

  // Switching sound effects off makes that press itself silent; music keeps its own setting.
  int clicks = Plays("Click");
  Tap("Settings/Sfx");
  EXPECT_FALSE(GlobalSettings::SoundFxEnabled());
  EXPECT_TRUE(GlobalSettings::MusicEnabled());
  EXPECT_EQ(TextOf("Settings/SfxLabel"), "SOUND FX OFF");
  EXPECT_EQ(Plays("Click"), clicks);
  Tap("Settings/Sfx");
  EXPECT_TRUE(GlobalSettings::SoundFxEnabled());
  EXPECT_EQ(Plays("Click"), clicks + 1);

  // Switching vibration off gives no pulse for that press.
  int pulses = Haptics();
  Tap("Settings/Vibrate");
  EXPECT_FALSE(GlobalSettings::VibrateEnabled());
  EXPECT_EQ(TextOf("Settings/VibrateLabel"), "VIBRATION OFF");
  EXPECT_EQ(Haptics(), pulses);
  Tap("Settings/Vibrate");
  EXPECT_EQ(Haptics(), pulses + 1);

  // Music off pauses the scene's music source.
  engine::AudioSource& music = Get<engine::AudioSource>("Music");
  music.clip = std::make_shared<engine::AudioClip>();
  music.clip->samples.assign(44100, 0.0f);
  music.Play();
  Tap("Settings/Music");
  EXPECT_FALSE(GlobalSettings::MusicEnabled());
  EXPECT_EQ(TextOf("Settings/MusicLabel"), "MUSIC OFF");
  EXPECT_TRUE(music.paused());

  Tap("Settings/Music");
  EXPECT_TRUE(GlobalSettings::MusicEnabled());
  EXPECT_FALSE(music.paused());
}

}  // namespace

namespace {

// The same cards wired to a controller that is only paused and resumed (its own steps stay off, so
// the stand-in makes the paused calls).
class PauseWithController : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    eng().registry().Register<GameController>("GameController");
    json scene = json::parse(screens_testing::ScreensScene());
    scene["objects"].push_back(
        {{"name", "Game"}, {"components", json::array({{{"type", "GameController"}, {"enabled", false}}})}});
    for (json& o : scene["objects"]) {
      if (o["name"] == "Pause" || o["name"] == "Shop") o["components"][0]["gameController"] = "Game";
    }
    LoadScene(scene.dump());
    standIn = &Get<screens_testing::ControllerStandIn>("Controller");
    Step();
    controller = &Get<GameController>("Game");
    pause = &Get<PauseMenu>("Pause");
  }
  using json = nlohmann::json;

  GameController* controller = nullptr;
  PauseMenu* pause = nullptr;
};

TEST_F(PauseWithController, ResumeReentersTheInterruptedStateWhenTheSlideOutEnds) {
  for (GameState interrupted : {GameState::PlayRollBall, GameState::PlayRollBallOnSolved, GameState::Initialized}) {
    SCOPED_TRACE(static_cast<int>(interrupted));
    controller->currentGameState = interrupted;
    pause->Initialise(true);
    standIn->state = GameState::Paused;
    EXPECT_EQ(controller->currentGameState, GameState::Paused);
    EXPECT_EQ(controller->prevGameState, interrupted);
    StepUntil([&] { return !pause->isMoving; });
    Tap("Pause/Resume");
    Steps(10);
    EXPECT_EQ(controller->currentGameState, GameState::Paused);  // still sliding out
    StepUntil([&] { return !pause->isMoving; });
    EXPECT_EQ(controller->currentGameState, interrupted);
    Steps(20);
  }
}

TEST_F(PauseWithController, SettingsInBetweenNeverResumesTheGame) {
  controller->currentGameState = GameState::PlayRollBall;
  pause->Initialise(true);
  standIn->state = GameState::Paused;
  StepUntil([&] { return !pause->isMoving; });
  Tap("Pause/SettingsButton");
  StepUntil([&] { return !pause->isMoving; });
  EXPECT_EQ(controller->currentGameState, GameState::Paused);
  Tap("Settings/Close");
  StepUntil([&] { return !pause->isMoving; });
  EXPECT_EQ(controller->currentGameState, GameState::Paused);
  EXPECT_EQ(controller->prevGameState, GameState::PlayRollBall);  // reopening did not pause twice
  Steps(20);
  Tap("Pause/Resume");
  StepUntil([&] { return !pause->isMoving; });
  EXPECT_EQ(controller->currentGameState, GameState::PlayRollBall);
}

TEST_F(PauseWithController, TheHintShopPausesOnOpeningAndResumesOnClosing) {
  ShopGameUI& shop = Get<ShopGameUI>("Shop");
  controller->currentGameState = GameState::PlayRollBallOnSolved;
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GameHintShop;
  shop.isOnGameMenu = true;
  shop.Initialise();
  standIn->state = GameState::Paused;
  EXPECT_EQ(controller->currentGameState, GameState::Paused);
  StepUntil([&] { return !shop.isMoving; });
  Back();
  EXPECT_EQ(controller->currentGameState, GameState::Paused);
  Step();  // the panel goes off screen and the game resumes
  EXPECT_EQ(controller->currentGameState, GameState::PlayRollBallOnSolved);
}

}  // namespace
