// The real play scene, headless: hints and tutorials, the countdown, fast forward and skid marks,
// start-tile taps, the fast-forward pointer, and the faults these once had.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "board/ball.h"
#include "board/move_direction.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "menus/level_pack_purchase_ui.h"
#include "play/dark_overlay.h"
#include "play/end_game_ui.h"
#include "play/game_camera.h"
#include "play/game_dialog.h"
#include "play/pause_menu.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

// Googletest builds a new fixture object for each test, so data is a fresh directory per test.
// Tests that loop over cases make a TempDir inside the loop instead, so that what one case saves
// is not there when the next one starts.
class SceneGamePlay : public ::testing::Test {
 protected:
  TempDir data;
};

// Neither lookup is checked: the path must name an object of the active scene that carries a T, or
// the dereference is of a null pointer. The reference belongs to the scene active at the time of
// the call, so look the component up again after a reload.
template <class T>
T& Component(GameScene& g, const std::string& path) {
  return *g.eng().activeScene()->Find(path)->GetComponent<T>();
}

// A single reading says little, since earlier sounds are counted in it. The tests read it before
// and after an action and compare the two.
std::uint64_t Plays(GameScene& g, const std::string& sound) {
  return Component<engine::AudioSource>(g, "Sounds/" + sound).playSerial;
}

// Every screen shape the layout must hold on, from 3:4 to 9:20.
constexpr std::pair<int, int> kScreens[] = {{540, 960}, {540, 1000}, {720, 1600}, {1080, 2400}, {1536, 2048}};

// A level started on a screen of the given size.
void StartOnScreen(GameScene& g, std::pair<int, int> screen, int theme, int pack, int level) {
  // The size is set before the scene starts, so that the start already lays things out for this
  // screen.
  g.eng().SetScreenSize(screen.first, screen.second);
  g.Start(theme, pack, level);
}

// ---------------------------------------------------------------- tutorials

TEST_F(SceneGamePlay, ASpecialTileLevelOpensItsCardWithItsPictureAndOkDemonstrates) {
  // Follows a tutorial card from its opening to the demonstration that its OK button starts.
  GameScene g(data.str());
  g.Start(4, 1, 1);  // the first Temple level: the portal card
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(40);
  GameDialog& card = Component<GameDialog>(g, "Main Camera/Cards/TutorialCard");
  ASSERT_TRUE(card.isShowing);
  EXPECT_EQ(card.curShowingDialogType, DialogSetType::Temple);
  EXPECT_EQ(card.titleText->text, "TELEPORTERS");
  // The shadow is a text object of its own, so its string has to be set along with the main one.
  // If it lagged behind, other words would show behind the card's text.
  EXPECT_EQ(card.dialogTextShadow->text, card.dialogText->text);
  ASSERT_NE(card.dialogMaterial(), nullptr);
  ASSERT_NE(card.dialogMaterial()->mainTexture, nullptr);
  EXPECT_EQ(card.dialogMaterial()->mainTexture->name, "GameDialogImages/TempleLevelTutImage");
  // A tutorial card has no way out but OK. The try-pack card further down is the one that shows
  // the X.
  EXPECT_FALSE(card.closeButtonX->gameObject().activeSelf());
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GameTutorialDialog);
  // Read just before the tap, because starting the level has loaded a scene already. The
  // difference then counts the reload caused by OK alone.
  const int loads = g.eng().sceneLoadCount();
  g.Tap("Main Camera/Cards/TutorialCard/Okay");
  g.Step(1);
  EXPECT_EQ(g.eng().sceneLoadCount(), loads + 1);
  // Hint mode is held in the saved state and not in the scene, which is how it outlives the
  // reload. The card reference above belongs to the scene that was replaced, so it is not used
  // from here on.
  EXPECT_TRUE(GameSaveState::Instance().GetHintMode());
  EXPECT_EQ(g.state(), GameState::HintPlay);  // the demonstration starts at once
}

// Goes through the enum values 1 to 14 by number, so a card type added after 14 needs the loop's
// limit and the expected count raised with it.
TEST_F(SceneGamePlay, EveryCardTypeHasItsOwnPicture) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  std::set<std::string> seen;
  for (int t = 1; t <= 14; ++t) {
    const std::string path = GameDialog::PicturePath(static_cast<DialogSetType>(t));
    ASSERT_FALSE(path.empty()) << t;
    EXPECT_NE(g.eng().assets().LoadTexture(path), nullptr) << path;
    seen.insert(path);
  }
  // The set drops duplicates: if two types shared a picture, 14 insertions would leave 13 entries.
  EXPECT_EQ(seen.size(), 14u);
}

// Each row starts a level in a new save and expects one of three openings: a card, a reload that
// demonstrates the level, or neither, in which case the GO sign plays.
TEST_F(SceneGamePlay, TheTutorialTableByLevel) {
  struct Case {
    int theme, pack, level;
    DialogSetType card;  // None: no card
    // True for a level that demonstrates itself by loading again in hint mode. In this table such
    // a level has no card.
    bool reloads;
  } cases[] = {
      {1, 1, 1, DialogSetType::HowToPlay, false}, {1, 3, 1, DialogSetType::None, true},
      {1, 4, 1, DialogSetType::MovingLevel, false}, {1, 4, 3, DialogSetType::FastForwardClassic, false},
      {3, 1, 1, DialogSetType::Ice, false},       {2, 1, 2, DialogSetType::FastForward, false},
      {5, 1, 1, DialogSetType::MultiBall, false},  {1, 2, 5, DialogSetType::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.theme) + "/" + std::to_string(c.pack) + "/" + std::to_string(c.level));
    TempDir d;
    GameScene g(d.str());
    g.Start(c.theme, c.pack, c.level);
    // Taken before the wait for play, since the demonstration's reload may happen during that
    // wait.
    const int loads = g.eng().sceneLoadCount();
    ASSERT_TRUE(g.WaitForPlay());
    g.Step(2);
    // Looked up after the wait, so that it is the card of the scene now active even where the
    // level has reloaded.
    GameDialog& card = Component<GameDialog>(g, "Main Camera/Cards/TutorialCard");
    EXPECT_EQ(card.isShowing, c.card != DialogSetType::None);
    if (card.isShowing) {
      EXPECT_EQ(card.curShowingDialogType, c.card);
    }
    EXPECT_EQ(g.eng().sceneLoadCount() > loads, c.reloads);
    // Two frames into play the sign must still be moving. Of these rows only 1/2/5 gets here.
    if (c.card == DialogSetType::None && !c.reloads) {
      EXPECT_TRUE(g.controller().goObjectAnimating);
    }
  }
}

// Compares the two objects as the camera projects them, because the hand and the button lie at
// different depths and their world positions alone do not tell whether one covers the other.
TEST_F(SceneGamePlay, FastForwardCardOkPointsTheHandOverTheButtonOnEveryScreen) {
  for (auto screen : kScreens) {
    const auto [w, h] = screen;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TempDir d;
    GameScene g(d.str());
    StartOnScreen(g, screen, 1, 4, 3);
    ASSERT_TRUE(g.WaitForPlay());
    g.Step(40);
    g.Tap("Main Camera/Cards/TutorialCard/Okay");
    GameController& gc = g.controller();
    ASSERT_TRUE(gc.isHandMoving);
    g.Step(45);  // most of a sweep: the hand is near the button
    engine::Camera& cam = *engine::Camera::main();
    const glm::vec3 hand = cam.WorldToScreenPoint(gc.hintHand->transform().position());
    const glm::vec3 button = cam.WorldToScreenPoint(gc.fastForwardButton->position());
    // In front of the button, and over it on screen (within about a button's size).
    EXPECT_LT(hand.z, button.z);
    // The tolerance scales with the screen: on 540 x 960 it is 64.8 pixels across and 115.2 pixels
    // up or down.
    EXPECT_LT(std::abs(hand.x - button.x), 0.12f * w);
    EXPECT_LT(std::abs(hand.y - button.y), 0.12f * h);
    EXPECT_GT(hand.x, 0.0f);
    EXPECT_LT(hand.x, static_cast<float>(w));
  }
}

// Opens the card directly, without playing up to the point where the game would offer it, then
// follows its OK into the menu.
TEST_F(SceneGamePlay, ATryPackCardShowsItsCloseXOnScreenAndItsOkOpensThePreview) {
  for (auto screen : kScreens) {
    const auto [w, h] = screen;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TempDir d;
    GameScene g(d.str());
    StartOnScreen(g, screen, 1, 2, 6);
    ASSERT_TRUE(g.WaitForPlay());
    GameDialog& card = Component<GameDialog>(g, "Main Camera/Cards/TutorialCard");
    card.ShowDialog(DialogSetType::TryPyramid, true);
    g.Step(40);
    ASSERT_TRUE(card.closeButtonX->gameObject().activeSelf());
    const glm::vec3 x = engine::Camera::main()->WorldToScreenPoint(card.closeButtonX->position());
    EXPECT_GT(x.x, 0.5f * w);  // the top-right corner, inside the screen
    EXPECT_LT(x.x, static_cast<float>(w));
    // Screen y grows upwards, so the upper half is where y exceeds half the height.
    EXPECT_GT(x.y, 0.5f * h);
    EXPECT_LT(x.y, static_cast<float>(h));
    g.Tap("Main Camera/Cards/TutorialCard/Okay");
    g.Step(1);
    EXPECT_EQ(g.eng().activeSceneName(), "SceneMenu");
    // OK changes the saved theme and pack before the menu loads. That is how the menu knows which
    // pack to show, although the level being played was in theme 1, pack 2.
    EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Temple);
    EXPECT_EQ(GameSaveState::Instance().currentLevelPack(), 1);
    // The menu takes the hand-off: the locked-pack dialog of Temple pack 1 opens with its hand.
    g.Step(3);
    // PreviewMode is global and is not reset by a change of scene on its own, so it has to be down
    // again once the menu has acted on it.
    EXPECT_FALSE(GlobalSettings::PreviewMode);
    auto* dialog = g.eng().activeScene()->FindObjectOfType<LevelPackPurchaseUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsDialogVisible());
    EXPECT_TRUE(dialog->showingHintHand);
  }
}

// ---------------------------------------------------------------- hints

TEST_F(SceneGamePlay, TheHintButtonSpendsAHintOrOpensTheShop) {
  // With one hint the tap spends it and reloads into the replay. With none the scene stays loaded
  // and the game pauses behind the shop.
  for (int hints : {1, 0}) {
    TempDir d;
    GameScene g(d.str());
    GameSaveState::Instance().SetCurrentHints(hints);
    g.Start(1, 2, 5);
    ASSERT_TRUE(g.WaitForPlay());
    const int loads = g.eng().sceneLoadCount();
    g.Tap("Main Camera/ButtonBar/Hint");
    g.Step(1);
    if (hints == 1) {
      EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), 0);
      EXPECT_EQ(g.eng().sceneLoadCount(), loads + 1);
      EXPECT_EQ(g.state(), GameState::HintPlay);
    } else {
      EXPECT_EQ(g.eng().sceneLoadCount(), loads);
      EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GameHintShop);
      EXPECT_TRUE(g.eng().log().Contains("hintUsedOutOfHints"));
      EXPECT_EQ(g.state(), GameState::Paused);
    }
  }
}

// The rows pin down both triggers and their limits: more than three times the target in moves, or
// three deaths where two are not enough. A player with no hints left gets no flash however many
// moves were made.
TEST_F(SceneGamePlay, TheHintButtonFlashesAfterManyMovesOrDeaths) {
  struct Case {
    int hints, moves, deaths;
    bool flashes;
    int target = 0;  // 0: the level's own
  } cases[] = {{3, 0, 0, false}, {3, 10, 0, true}, {0, 10, 0, false}, {3, 0, 3, true}, {3, 0, 2, false},
               {3, 10, 0, false, 715'827'883}};  // a saved target whose triple is beyond the int range
  // The last row guards the arithmetic: 3 x 715,827,883 is 2,147,483,649, two more than the
  // largest 32-bit int. A product wrapped to a negative number would be below any move count and
  // light the button, while the true triple is far above the 100,000 moves made.
  for (const Case& c : cases) {
    TempDir d;
    GameScene g(d.str());
    GameSaveState::Instance().SetCurrentHints(c.hints);
    // Deaths are recorded for theme Normal, pack 2, level 5, the same level that is started next,
    // and before the start so that they are there when play begins.
    for (int i = 0; i < c.deaths; ++i) GlobalSettings::RecordDeath(GameTheme::Normal, 2, 5);
    g.Start(1, 2, 5);
    ASSERT_TRUE(g.WaitForPlay());
    GameController& gc = g.controller();
    if (c.target > 0) gc.levelInfo.MinMoves = c.target;
    // The moves column is only a switch: any value above 0 sets the count one past the triple, so
    // a target of 4 gives 13. The large target takes a fixed count instead, as tripling it here
    // would overflow in the test itself.
    gc.movesCounter = c.moves > 0 ? (c.target > 0 ? 100'000 : gc.levelInfo.MinMoves * 3 + 1) : 0;
    g.Step(1);
    EXPECT_EQ(gc.hintButtonLightOn->gameObject().activeSelf(), c.flashes) << c.moves << " " << c.deaths;
    g.Step(61);  // on for a second, then off
    if (c.flashes) {
      EXPECT_FALSE(gc.hintButtonLightOn->gameObject().activeSelf());
    }
  }
}

TEST_F(SceneGamePlay, ADemonstrationWithoutAHintScriptIsPlayedNormally) {
  // A level whose start demonstrates by reloading in hint mode, with no script to show.
  GameScene g(data.str());
  // Read before the start, so that a hint handed out at any point of the start would show up in
  // the comparison below.
  const int hints = GameSaveState::Instance().GetCurrentHints();
  g.Start(1, 3, 1);
  // The script has to go after the level has loaded and before play begins, because it is on
  // entering play that this level would reload to demonstrate itself.
  g.controller().levelHints.clear();
  const int loads = g.eng().sceneLoadCount();
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(30);
  EXPECT_EQ(g.eng().sceneLoadCount(), loads);  // no reload, so no endless reload
  EXPECT_FALSE(GameSaveState::Instance().GetHintMode());
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints);  // and no free hint
  // With no demonstration to give, the level has to end up in ordinary play instead of waiting in
  // a replay with no steps.
  EXPECT_EQ(g.state(), GameState::PlayRollBallOnSolved);
}

// Trailing roll steps are stripped until the script's last step is a move. The replay then has no
// closing roll to finish on and must still bring the ball home within 1200 frames, 20 seconds of
// play.
TEST_F(SceneGamePlay, AHintScriptEndingWithAMoveEndsTheReplay) {
  GameScene g(data.str());
  g.Start(1, 1, 2, true);
  GameController& gc = g.controller();
  ASSERT_EQ(g.state(), GameState::HintPlay);
  while (!gc.levelHints.empty() && gc.levelHints.back().type == HintAction::HintType::Roll) gc.levelHints.pop_back();
  ASSERT_FALSE(gc.levelHints.empty());
  ASSERT_TRUE(g.ReplayHints(60 * 20));
  EXPECT_EQ(g.state(), GameState::Finish);
}

TEST_F(SceneGamePlay, InAReplayADragTakesOnlyAShownMove) {
  GameScene g(data.str());
  g.Start(1, 1, 2, true);
  GameController& gc = g.controller();
  // The first step keeps its cells and changes only its type. With the hand stopped and hidden as
  // after a finished sweep, the type is what is left to refuse the drag; a check of the cells
  // alone would accept it and count a move.
  HintAction step = gc.levelHints[0];
  ASSERT_EQ(step.type, HintAction::HintType::Move);
  step.type = HintAction::HintType::Roll;  // a roll step that names the same cells
  gc.levelHints[0] = step;
  gc.isHandMoving = false;
  gc.hintHand->SetActive(false);
  g.Drag(step.fromX, step.fromY, step.toX, step.toY);
  EXPECT_EQ(gc.movesCounter, 0);
}

TEST_F(SceneGamePlay, ACrashInAReplayEndsHintMode) {
  GameScene g(data.str());
  g.Start(1, 1, 5, true);
  ASSERT_EQ(g.state(), GameState::HintPlay);
  g.controller().BallCrash(0);
  EXPECT_EQ(g.state(), GameState::BallCrash);
  // Because hint mode outlives the scene, leaving it on would turn the player's next try at the
  // level into another replay.
  EXPECT_FALSE(GameSaveState::Instance().GetHintMode());
}

// Calls the handler directly, not through the button, so the refusal has to be in the handler.
// During an ordinary countdown the same call is accepted, as a later test shows.
TEST_F(SceneGamePlay, FastForwardIsRefusedDuringAReplay) {
  GameScene g(data.str());
  g.Start(1, 4, 2, true);  // a Timer level
  ASSERT_EQ(g.state(), GameState::HintPlay);
  g.controller().HandleFastForwardActivated();
  EXPECT_FALSE(g.controller().fastForwardPressed);
}

// ---------------------------------------------------------------- pause and resume

TEST_F(SceneGamePlay, BackDuringTheResumeSlideNeitherReopensNorLeavesTheOverlay) {
  // The second press of Back falls between the tap on Resume and the return to play. If it opened
  // the menu again, the state would stay Paused and the 60-frame wait would fail.
  GameScene g(data.str());
  g.Start(1, 2, 5);
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(20);
  g.PressBack();
  ASSERT_EQ(g.state(), GameState::Paused);
  g.Step(30);
  g.Tap("Main Camera/Cards/PauseCard/Resume");
  g.PressBack();  // within the card's slide-out
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::PlayRollBallOnSolved; }, 60));
  // Gives an overlay or card brought back late by that press time to appear before both are
  // checked.
  g.Step(40);
  DarkOverlay& overlay = Component<DarkOverlay>(g, "Main Camera/DarkOverlay");
  EXPECT_FALSE(overlay.isShowing);
  EXPECT_FALSE(Component<PauseMenu>(g, "Main Camera/Cards/PauseCard").isOnScreen);
  // The bar takes taps again: the replay button reloads the level.
  const int loads = g.eng().sceneLoadCount();
  g.Tap("Main Camera/ButtonBar/Replay");
  g.Step(1);
  EXPECT_EQ(g.eng().sceneLoadCount(), loads + 1);
}

// Pausing during the run home and resuming enters AutoRollToFinish a second time. What belongs to
// the start of the run, here its ding, must not happen again.
TEST_F(SceneGamePlay, ResumingTheRunToTheFinishDoesNotStartItAgain) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  ASSERT_TRUE(g.WaitForPlay());
  g.Drag(3, 1, 3, 2);
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::AutoRollToFinish; }, 60));
  // Read once the run has begun, so the ding that belongs to it is already counted and the number
  // must stay the same across the pause.
  const auto dings = Plays(g, "FinishDing");
  g.PressBack();
  ASSERT_EQ(g.state(), GameState::Paused);
  g.Step(30);
  g.Tap("Main Camera/Cards/PauseCard/Resume");
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::AutoRollToFinish; }, 60));
  EXPECT_EQ(Plays(g, "FinishDing"), dings);
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::Finish; }, 600));
}

// ---------------------------------------------------------------- the last level of a pack

TEST_F(SceneGamePlay, BackDuringTheCameraMoveOfAPacksLastLevelStillUnlocksTheNextPack) {
  {
    GameScene g(data.str());
    g.Start(1, 2, 40);
    ASSERT_TRUE(g.WaitForPlay());
    GameController& gc = g.controller();
    // Winning with the target number of moves gives three stars, without playing the level
    // through.
    gc.movesCounter = gc.levelInfo.MinMoves;
    gc.SetGameState(GameState::Finish);
    g.Step(3);
    g.PressBack();  // the card is not open yet
    EndGameUI& card = Component<EndGameUI>(g, "Main Camera/Cards/ResultCard");
    // Back pressed too early must not skip this card, since leaving it is what unlocks the next
    // pack.
    ASSERT_TRUE(g.StepUntil([&] { return card.showingEndGamePackCompleteUI; }, 120));
    g.Step(40);
    g.PressBack();  // on the pack-complete card: its unlocks, then the menu
    g.Step(1);
    EXPECT_EQ(g.eng().activeSceneName(), "SceneMenu");
    EXPECT_FALSE(LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 3)->IsLocked());
    // The unlock reached the disk before the menu took over (the menu's own start writes wait).
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    // The file is opened a second time while the game still runs, so a value still waiting in the
    // game's own store would not be seen. The default of 1 makes a missing entry fail as locked.
    EXPECT_EQ(disk.GetInt("qz2lplcked1_3", 1), 0);
  }
}

// ---------------------------------------------------------------- countdown, start tiles, skid marks

TEST_F(SceneGamePlay, ATimerLevelBeepsEachSecondThenStarts) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  ASSERT_TRUE(g.WaitForPlay());
  GameController& gc = g.controller();
  ASSERT_EQ(g.state(), GameState::PlayRollBallCountDown);
  const int timer = gc.levelInfo.TimerCountDown();
  ASSERT_FALSE(gc.startCountDownTexts.empty());
  EXPECT_EQ(gc.startCountDownTexts[0]->text, std::to_string(timer));
  // Both serials are read while the digit still shows the full time, so the first second's beep
  // falls inside the measured span.
  const auto beeps = Plays(g, "CountdownBeep"), starts = Plays(g, "StartBeep");
  // The wait allows two seconds more than the timer: 420 frames for a timer of 5.
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::PlayRollBall; }, 60 * (timer + 2)));
  EXPECT_EQ(Plays(g, "CountdownBeep") - beeps, static_cast<std::uint64_t>(timer));
  EXPECT_EQ(Plays(g, "StartBeep") - starts, 1u);
  EXPECT_FALSE(gc.startCountDownTexts[0]->gameObject().activeSelf());
}

// INT_MAX has no exact float: the nearest is 2,147,483,648, which no longer fits an int. The digit
// must show the exact number, so the count cannot simply pass through a float and back.
TEST_F(SceneGamePlay, ATimerOfTheLargestIntCountsDownFromIt) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  g.controller().levelInfo.SetTimerCountDown(INT_MAX);  // as an edited level info may give it
  ASSERT_TRUE(g.WaitForPlay());
  GameController& gc = g.controller();
  ASSERT_EQ(g.state(), GameState::PlayRollBallCountDown);
  ASSERT_FALSE(gc.startCountDownTexts.empty());
  EXPECT_EQ(gc.startCountDownTexts[0]->text, std::to_string(INT_MAX));
  // Two frames are a thirtieth of a second, so the digit must not have changed yet.
  g.Step(2);
  EXPECT_EQ(gc.startCountDownTexts[0]->text, std::to_string(INT_MAX));
  EXPECT_EQ(g.state(), GameState::PlayRollBallCountDown);
}

TEST_F(SceneGamePlay, TheCountdownDigitReadsOnItsPlateBehindTheBallInEveryTheme) {
  // Timer levels of the normal, car and ice themes: light, dark and coloured tiles under the digit.
  for (auto [theme, pack, level] : {std::tuple{1, 4, 2}, std::tuple{2, 1, 2}, std::tuple{3, 2, 10}}) {
    SCOPED_TRACE(std::to_string(theme) + "/" + std::to_string(pack) + "/" + std::to_string(level));
    TempDir d;
    GameScene g(d.str());
    g.Start(theme, pack, level);
    ASSERT_TRUE(g.WaitForPlay());
    GameController& gc = g.controller();
    ASSERT_EQ(g.state(), GameState::PlayRollBallCountDown);
    // Texts and balls are paired by index below, so there has to be exactly one text for each
    // ball.
    ASSERT_EQ(gc.startCountDownTexts.size(), gc.balls.size());
    for (std::size_t i = 0; i < gc.balls.size(); ++i) {
      engine::SdfText& digit = *gc.startCountDownTexts[i];
      engine::GameObject* plate = nullptr;
      for (auto* c : digit.transform().children())
        if (c->gameObject().name() == "Plate") plate = &c->gameObject();
      ASSERT_NE(plate, nullptr);
      ASSERT_TRUE(plate->activeInHierarchy());
      const glm::vec4 back = plate->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
      // A white digit on a near-black plate: far above 4.5:1 on any tile.
      EXPECT_GT(digit.faceColor.r + digit.faceColor.g + digit.faceColor.b, 2.7f);
      // The sums are taken over three channels: above 2.7 means more than 0.9 a channel on average
      // for the digit, below 0.6 less than 0.2 for the plate.
      EXPECT_LT(back.r + back.g + back.b, 0.6f);
      // The plate lies back at the ball's middle, so the ball stays in front of it.
      EXPECT_GE(plate->transform().position().z, gc.balls[i]->transform().position().z - 0.1f);
      // Large enough to read at a glance: the digit is at least a third of a tile high.
      EXPECT_GE(digit.fontSize, gc.tileWidth / 3.0f);
    }
  }
}

TEST_F(SceneGamePlay, TappingAStartTileStartsTheBallsAtOnce) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(70);  // past the GO sign
  ASSERT_FALSE(g.controller().goObjectAnimating);
  ASSERT_EQ(g.state(), GameState::PlayRollBallCountDown);
  ASSERT_FALSE(g.controller().startTiles.empty());
  // Press where the camera shows the start tile.
  auto at = engine::WorldToScreen(g.eng(), g.controller().startTiles[0]->position());
  ASSERT_TRUE(at.has_value());
  // The press is fed in by hand and followed by one frame with no release, so the balls have to
  // start on the press itself. Waiting for the finger to lift would fail here.
  g.eng().input().BeginFrame();
  g.eng().input().PointerDown(*at);
  g.eng().Frame(1.0f / 60.0f);
  EXPECT_EQ(g.state(), GameState::PlayRollBall);
  EXPECT_TRUE(g.controller().balls[0]->isRolling);
}

// Fast forward does two things here: it cuts the countdown short and raises the ball's rate above
// the normal 1 in the same call. Letting go clears the flag.
TEST_F(SceneGamePlay, FastForwardDuringTheCountdownStartsTheBallsFast) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(70);  // past the GO sign
  GameController& gc = g.controller();
  gc.HandleFastForwardActivated();
  EXPECT_EQ(g.state(), GameState::PlayRollBall);
  EXPECT_TRUE(gc.fastForwardPressed);
  EXPECT_GT(gc.balls[0]->rate, 1.0f);
  gc.HandleFastForwardDeactivated();
  g.Step(1);
  EXPECT_FALSE(gc.fastForwardPressed);
}

// Once a timer level's countdown has run out, its ball rolls a unit a second.
TEST_F(SceneGamePlay, ATimerLevelsBallRollsAUnitASecond) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  ASSERT_TRUE(g.WaitForPlay());
  // The limit is 1500 frames, 25 seconds, and has to stay longer than this level's timer.
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::PlayRollBall; }, 60 * 25));
  Ball& ball = *g.controller().balls[0];
  g.Step(2);
  float travelled = 0.0f;
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 before = ball.GetPosition();
    g.Frame();
    // Adding up the steps frame by frame measures the path itself. The straight distance from
    // start to end would come out short if the ball turned a corner within the second.
    travelled += glm::distance(ball.GetPosition(), before);
  }
  EXPECT_NEAR(travelled, 1.0f, 0.05f);
}

TEST_F(SceneGamePlay, SkidMarksFollowTheWheelsButNeverBridgeAJump) {
  GameScene g(data.str());
  g.Start(2, 1, 3);  // a car level
  ASSERT_TRUE(g.WaitForPlay());
  GameController& gc = g.controller();
  ASSERT_FALSE(gc.balls.empty());
  gc.DropBurnout();
  gc.UpdateDropBurnout();  // first frame: one mark per wheel
  // The car leaves two tracks, so the index grows by two for each position marked.
  EXPECT_EQ(gc.skidParticleBufferIndex, 2);
  // A short skid lays marks every 0.07 units.
  gc.balls[0]->transform().Translate({0.35f, 0.0f, 0.0f});
  gc.UpdateDropBurnout();
  // 0.35 / 0.07 is 5 marks a wheel, 10 in all on top of the first 2. The tolerance of 2 allows for
  // one mark more or less per wheel where rounding falls on the boundary.
  EXPECT_NEAR(gc.skidParticleBufferIndex, 2 + 2 * 5, 2);
  // A jump across the board lays one mark per wheel, not a line of them.
  const int before = gc.skidParticleBufferIndex;
  gc.balls[0]->transform().Translate({9.0f, 0.0f, 0.0f});
  gc.UpdateDropBurnout();
  // Filled in at the same spacing, 9 units would take about 128 marks for each wheel.
  EXPECT_EQ(gc.skidParticleBufferIndex, before + 2);
}

// ---------------------------------------------------------------- what the player sees

// Where the view's corner rays meet the backdrop's plane lies inside its picture.
void ExpectBackdropCoversView(GameScene& g) {
  engine::Camera& cam = *engine::Camera::main();
  glm::vec3 lo, hi;
  Component<engine::MeshRenderer>(g, "Background/Image").WorldBounds(lo, hi);
  // The picture is treated as a flat plane at the middle of its depth.
  const float z = 0.5f * (lo.z + hi.z);
  const glm::vec3 eye = cam.transform().position();
  for (float vx : {0.0f, 1.0f})
    for (float vy : {0.0f, 1.0f}) {
      const glm::vec3 dir = cam.ViewportToWorldPoint({vx, vy, 1.0f}) - eye;
      // A ray that does not run towards +z would not meet the plane, and a zero here would be
      // divided by below. The assertion leaves only this helper, so the caller has to look for
      // failures itself.
      ASSERT_GT(dir.z, 0.0f);
      // Stretches the ray until it reaches the plane: with the eye at z -10, the plane at 20 and
      // dir.z 1, the factor is 30.
      const glm::vec3 p = eye + dir * ((z - eye.z) / dir.z);
      EXPECT_GE(p.x, lo.x);
      EXPECT_LE(p.x, hi.x);
      EXPECT_GE(p.y, lo.y);
      EXPECT_LE(p.y, hi.y);
    }
}

TEST_F(SceneGamePlay, TheBackdropCoversEveryFrameOfTheEntranceAndTheWinOnEveryScreen) {
  struct Case {
    int theme, pack, level;  // a 4 x 4 board, and boards that push the camera back
  };
  for (const Case c : {Case{1, 1, 2}, Case{1, 4, 10}, Case{2, 2, 1}})
    for (auto screen : kScreens) {
      SCOPED_TRACE(std::to_string(c.theme) + "/" + std::to_string(c.pack) + "/" + std::to_string(c.level) + " at " +
                   std::to_string(screen.first) + "x" + std::to_string(screen.second));
      TempDir d;
      GameScene g(d.str());
      StartOnScreen(g, screen, c.theme, c.pack, c.level);
      GameCamera& mover = Component<GameCamera>(g, "Main Camera");
      ASSERT_TRUE(mover.isMoving);
      // Checks before stepping, so the entrance's opening view is included. The cap of 200 frames
      // ends the loop if the camera does not settle, and the assertion after it then fails.
      for (int f = 0; f < 200 && mover.isMoving; ++f) {
        ExpectBackdropCoversView(g);
        g.Step(1);
      }
      ASSERT_FALSE(mover.isMoving);
      GameController& gc = g.controller();
      gc.movesCounter = gc.levelInfo.MinMoves;
      gc.SetGameState(GameState::Finish);
      ASSERT_TRUE(mover.postIsMoving);
      // Steps before checking, so the view in which the camera comes to rest is included.
      for (int f = 0; f < 200 && mover.postIsMoving; ++f) {
        g.Step(1);
        ExpectBackdropCoversView(g);
      }
      // Three boards on five screens make 15 runs of many frames, so it stops after the first bad
      // run rather than repeat the same failure for the rest.
      if (HasFailure()) return;
    }
}

TEST_F(SceneGamePlay, TheLoseCardPutsGameOverWhereTheStarsWouldBeAboveTheTarget) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  ASSERT_TRUE(g.WaitForPlay());
  g.controller().BallCrash(0);
  EndGameUI& card = Component<EndGameUI>(g, "Main Camera/Cards/ResultCard");
  ASSERT_TRUE(g.StepUntil([&] { return card.isOnScreen && !card.isMoving; }, 240));
  ASSERT_FALSE(card.menuWinState);
  const float starsY = g.eng().activeScene()->Find("Main Camera/Cards/ResultCard/Stars")->transform().localPosition.y;
  const engine::Transform& over = card.moveCountText->transform();
  const engine::Transform& target = card.targetMovesText->transform();
  // The text that shows the move count after a win is reused for the heading after a loss, so its
  // string, height and colour all have to change with the result.
  EXPECT_EQ(card.moveCountText->text, "GAME OVER");
  EXPECT_FLOAT_EQ(over.localPosition.y, starsY);
  EXPECT_GT(over.localPosition.y, target.localPosition.y);
  EXPECT_GT(card.moveCountText->faceColor.r, 2.0f * card.moveCountText->faceColor.g);  // the warning red
}

TEST_F(SceneGamePlay, OnlyTheBoardsPiecesCastAndTakeShadows) {
  GameScene g(data.str());
  g.Start(2, 2, 1);  // cars
  ASSERT_TRUE(g.WaitForPlay());
  engine::Scene& scene = *g.eng().activeScene();
  // Screen furniture: the display, the button bar, the cards, the GO sign, the hand and the backdrop.
  for (const char* root : {"Main Camera", "GoSign", "HintHand", "Background"}) {
    engine::GameObject* o = scene.Find(root);
    ASSERT_NE(o, nullptr) << root;
    for (auto* r : o->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_FALSE(r->castShadows) << r->gameObject().name();
      EXPECT_FALSE(r->receiveShadows) << r->gameObject().name();
    }
  }
  GameController& gc = g.controller();
  ASSERT_FALSE(gc.balls.empty());
  int casting = 0;
  for (auto* r : gc.balls[0]->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) casting += r->castShadows;
  // Without this check the test would also pass if shadows were switched off for everything.
  EXPECT_GT(casting, 0);
}

TEST_F(SceneGamePlay, TheKeyLevelsResultCardStaysWholeOnEveryScreen) {
  for (auto screen : kScreens) {
    const auto [w, h] = screen;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TempDir d;
    GameScene g(d.str());
    StartOnScreen(g, screen, 1, 1, 15);  // a level with a key
    ASSERT_TRUE(g.WaitForPlay());
    GameController& gc = g.controller();
    gc.movesCounter = gc.levelInfo.MinMoves;
    gc.SetGameState(GameState::Finish);
    EndGameUI& card = Component<EndGameUI>(g, "Main Camera/Cards/ResultCard");
    ASSERT_TRUE(g.StepUntil([&] { return card.isOnScreen && !card.isMoving; }, 120));
    // Makes sure that the card under test is the one with the key, and not the plainer card of a
    // level without one.
    ASSERT_TRUE(card.keyAwarded);
    glm::vec3 lo, hi;
    Component<engine::MeshRenderer>(g, "Main Camera/Cards/ResultCard/Panel").WorldBounds(lo, hi);
    engine::Camera& cam = *engine::Camera::main();
    for (float x : {lo.x, hi.x})
      for (float y : {lo.y, hi.y}) {
        // Projects the panel's corners and holds them to the exact screen edges, with no pixel of
        // slack.
        const glm::vec3 p = cam.WorldToScreenPoint({x, y, 0.5f * (lo.z + hi.z)});
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, static_cast<float>(w));
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, static_cast<float>(h));
      }
  }
}

TEST_F(SceneGamePlay, TheButtonBarAndDisplayAreWholeOnEveryScreen) {
  for (auto screen : kScreens) {
    const auto [w, h] = screen;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TempDir d;
    GameScene g(d.str());
    StartOnScreen(g, screen, 1, 2, 6);
    ASSERT_TRUE(g.WaitForPlay());
    engine::Camera& cam = *engine::Camera::main();
    for (const char* path : {"Main Camera/ButtonBar/Menu", "Main Camera/ButtonBar/Replay",
                             "Main Camera/ButtonBar/FastForward", "Main Camera/ButtonBar/Hint",
                             "Main Camera/ButtonBar/Hint/Ribbon", "Main Camera/HUD/LevelPanel",
                             "Main Camera/HUD/MovesPanel"}) {
      glm::vec3 lo, hi;
      Component<engine::MeshRenderer>(g, path).WorldBounds(lo, hi);
      for (float x : {lo.x, hi.x})
        for (float y : {lo.y, hi.y}) {
          const glm::vec3 p = cam.WorldToScreenPoint({x, y, lo.z});
          EXPECT_GE(p.x, -1.0f) << path;
          EXPECT_LE(p.x, w + 1.0f) << path;
          // The strip takes a twelfth of the height from the bottom: 80 pixels of 960, 200 of
          // 2400. One pixel of rounding is allowed here and at the other edges.
          EXPECT_GE(p.y, h / 12.0f - 1.0f) << path;  // above the banner strip
          EXPECT_LE(p.y, h + 1.0f) << path;
        }
    }
  }
}

// ---------------------------------------------------------------- the run and its end

// Normal 1-2 solved by one slide; the same frame's ball run reports a collision.
TEST_F(SceneGamePlay, ACrashInTheFrameTheRunClearsEndsInTheCrash) {
  const struct {
    bool hintMode;
    bool collided;
    GameState after;
  } cases[] = {{false, false, GameState::AutoRollToFinish},
               {false, true, GameState::BallCrash},
               {true, false, GameState::AutoRollToFinish},
               {true, true, GameState::BallCrash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hintMode ? "replay" : "play") + (c.collided ? ", collision" : ""));
    TempDir d;
    GameScene g(d.str());
    g.Start(1, 1, 2, c.hintMode);
    GameController& gc = g.controller();
    if (c.hintMode) {
      ASSERT_EQ(g.state(), GameState::HintPlay);
      // Clearing the flag skips the wait for the animation, so the move below is taken straight
      // away.
      gc.isHandMoving = false;  // the hand's sweep done
    } else {
      ASSERT_TRUE(g.WaitForPlay());
      // Set directly to skip any countdown, so that the ball run is active in the frame under
      // test.
      gc.SetGameState(GameState::PlayRollBall);
    }
    gc.MoveTile(3, 1, MoveDirection::South);
    ASSERT_TRUE(gc.AllBallsHaveClearRunToFinish());
    // Set after the run is known to be clear and before the single frame, so that frame finds both
    // conditions true. The crash has to win; otherwise a ball that has hit something would roll on
    // to the finish.
    gc.balls[0]->collided = c.collided;
    g.Frame();
    EXPECT_EQ(g.state(), c.after);
  }
}

// A timer level with two balls replays its hint until both balls stand on their finishes: the
// clear run does not hand over to the fast roll.
TEST_F(SceneGamePlay, AReplayOfATwoBallTimerLevelRunsUntilEveryBallIsHome) {
  GameScene g(data.str());
  g.Start(5, 2, 10, true);
  GameController& gc = g.controller();
  ASSERT_EQ(g.state(), GameState::HintPlay);
  ASSERT_GE(gc.balls.size(), 2u);
  ASSERT_EQ(gc.levelInfo.GameMode, GameMode::Timer);
  bool clearSeen = false;
  // At most 5400 frames, 90 seconds, so a stuck replay ends the loop and fails on the state below.
  for (int i = 0; i < 60 * 90 && g.state() == GameState::HintPlay; ++i) {
    // Plays the player's part: while the hand shows a move step, the same move is dragged. The
    // index is compared with the script's size first, since it may stand past the last step.
    if (gc.isHandMoving && gc.currentLevelHint < static_cast<int>(gc.levelHints.size()) &&
        gc.levelHints[static_cast<std::size_t>(gc.currentLevelHint)].type == HintAction::HintType::Move) {
      const HintAction& h = gc.levelHints[static_cast<std::size_t>(gc.currentLevelHint)];
      g.Drag(h.fromX, h.fromY, h.toX, h.toY);
      continue;
    }
    clearSeen = clearSeen || gc.AllBallsHaveClearRunToFinish();
    g.Frame();
    // Checked after each frame, because the state could pass through the fast roll and still end
    // in Finish.
    ASSERT_NE(g.state(), GameState::AutoRollToFinish);
  }
  // Shows that the clear run did occur during the replay. Without it the check in the loop might
  // have had nothing to prevent.
  EXPECT_TRUE(clearSeen);
  EXPECT_EQ(g.state(), GameState::Finish);
  for (auto& b : gc.balls) EXPECT_TRUE(b->isOnFinishTile);
}

// The shipped assets but for one level's hint script, which is empty (as a level saved from the
// editor has it): links to everything else, so the scenes and the catalogue stay the real ones.
class AssetsWithEmptyHints {
 public:
  // Walks down to the pack's folder, linking what lies beside the path and creating real folders
  // along it. For level 1/1/5 it links all but "levels", then all but "1" twice, then all of the
  // pack but "5hint". Real folders are needed because a linked one could not have a single file
  // replaced without touching the shipped assets.
  AssetsWithEmptyHints(int theme, int pack, int level) {
    namespace fs = std::filesystem;
    const fs::path from = testing_support::RepoAssets();
    const std::vector<std::string> keep = {"levels", std::to_string(theme), std::to_string(pack)};
    fs::path src = from, dst = dir_.path();
    for (std::size_t depth = 0; depth <= keep.size(); ++depth) {
      for (const auto& e : fs::directory_iterator(src)) {
        const std::string name = e.path().filename().string();
        if (depth < keep.size() && name == keep[depth]) continue;
        if (depth == keep.size() && name == std::to_string(level) + "hint") continue;
        // The target is made absolute because a relative one would be resolved from the link's own
        // folder.
        fs::create_symlink(fs::absolute(e.path()), dst / name);
      }
      // The last round has no further folder to enter, and keep[3] would be past the end.
      if (depth == keep.size()) break;
      src /= keep[depth];
      dst /= keep[depth];
      fs::create_directories(dst);
    }
    // The script was left out of the links, so this creates a new file. Writing through a link
    // would empty the shipped one.
    dir_.Write("levels/" + keep[1] + "/" + keep[2] + "/" + std::to_string(level) + "hint", "");
    // The value is copied into a string, as setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("QUENZA_ASSETS")) old_ = old;
    setenv("QUENZA_ASSETS", dir_.str().c_str(), 1);
  }
  // The variable belongs to the whole process, so it has to be put back for the tests that follow.
  ~AssetsWithEmptyHints() {
    if (old_)
      setenv("QUENZA_ASSETS", old_->c_str(), 1);
    else
      unsetenv("QUENZA_ASSETS");
  }

 private:
  TempDir dir_;
  // Empty when the variable was not set at all, which is different from being set to an empty
  // string and is restored with unsetenv.
  std::optional<std::string> old_;
};

TEST_F(SceneGamePlay, AHintForALevelWithAnEmptyScriptIsGivenBackAndTheLevelPlays) {
  // Has to be declared before the scene: the variable is then set when the game starts, and since
  // locals are destroyed in reverse order, the folder outlasts the game that reads from it.
  AssetsWithEmptyHints assets(1, 1, 5);
  GameScene g(data.str());
  GameSaveState::Instance().SetCurrentHints(2);
  g.Start(1, 1, 5);
  ASSERT_TRUE(g.WaitForPlay());
  const int loads = g.eng().sceneLoadCount();
  g.Tap("Main Camera/ButtonBar/Hint");  // spends one and reloads in hint mode
  g.Step(3);
  ASSERT_EQ(g.eng().sceneLoadCount(), loads + 1);
  EXPECT_TRUE(g.eng().log().Contains("Hints not found for this level"));
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), 2);  // spent, then given back
  // The refund must be in the store as well as in memory. The default of -1 cannot be mistaken for
  // a real count if the entry is missing.
  EXPECT_EQ(g.store().GetInt("quenza2_hints", -1), 2);
  ASSERT_TRUE(g.WaitForPlay());
  // The level must fall back to ordinary play after the reload, not wait in a replay that has no
  // steps.
  EXPECT_NE(g.state(), GameState::HintPlay);
}

}  // namespace
