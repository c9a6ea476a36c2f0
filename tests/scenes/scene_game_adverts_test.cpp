// The real play scene with a scripted advert SDK: the result card's rewarded hint in every notice
// order, the advert cooldowns, and the interstitial gates of the card's ways out.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "play/end_game_ui.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;
using N = ScriptedAdsSdk::Notice;

// Tests put a scripted advert SDK in place before Start, then play on a temporary store. Where a
// result card is needed, they write the controller's moves and state or crash a ball instead of
// solving the level. Taps on the card make the game call the SDK, which counts the calls, while
// the SDK's answers are queued as notices and take effect as later frames step. Cooldowns and save
// state are static, so each table row starts a new scene. Scene changes are judged by comparing
// load counts taken before and after a tap.
constexpr const char* kCard = "Main Camera/Cards/ResultCard";

class SceneGameAdverts : public ::testing::Test {
 protected:
  // A fixture member outlives the GameScene that a test body builds on this directory.
  TempDir data;
};

// The card must exist in the active scene, as neither lookup is checked. The reference is good
// only until that scene or card goes.
EndGameUI& Card(GameScene& g) { return *g.eng().activeScene()->Find(kCard)->GetComponent<EndGameUI>(); }

// Wins the level at once (the win's own booking runs) and waits for the card to settle.
bool WinAndOpenCard(GameScene& g) {
  if (!g.WaitForPlay()) return false;
  // Set before the state change, because entering Finish books the result at once.
  g.controller().movesCounter = g.controller().levelInfo.MinMoves;  // three stars
  g.controller().SetGameState(GameState::Finish);
  // Both flags are needed, as a card can be on screen and still sliding. The limit of 120 steps
  // turns a card that never settles into a failed assertion in the caller.
  return g.StepUntil([&] { return Card(g).isOnScreen && !Card(g).isMoving; }, 120);
}

// Reaches the same card by losing ball 0, for the gates that treat a loss differently from a win.
bool CrashAndOpenCard(GameScene& g) {
  if (!g.WaitForPlay()) return false;
  g.controller().BallCrash(0);
  return g.StepUntil([&] { return Card(g).isOnScreen && !Card(g).isMoving; }, 120);
}

struct RewardCase {
  const char* what;
  // The outer list holds one entry per frame, the inner list the notices that arrive together in
  // that frame.
  std::vector<std::vector<N>> frames;
  int hintsGained;
};

TEST_F(SceneGameAdverts, TheRewardedHintIsGrantedOnceInEveryNoticeOrder) {
  const RewardCase cases[] = {
      {"rewarded then closed", {{N::Rewarded}, {N::RewardedClosed}}, 1},
      {"closed then rewarded", {{N::RewardedClosed}, {N::Rewarded}}, 1},
      {"both in one frame", {{N::Rewarded, N::RewardedClosed}}, 1},
      {"skipped", {{N::RewardedClosed}}, 0},
      {"failed to show", {{N::RewardedShowFailed}}, 0},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    GameScene g(d.str());
    ScriptedAdsSdk& sdk = g.ScriptAdverts();
    // The offer is decided as the card opens, so the video has to be available by then.
    sdk.rewardedVideoAvailable = true;
    g.Start(1, 1, 4);  // no key on level 4, the first level that offers the hint
    ASSERT_TRUE(WinAndOpenCard(g));
    EndGameUI& card = Card(g);
    ASSERT_TRUE(card.showRewardedHintPanel);
    EXPECT_GT(GlobalSettings::rewardedHintCooldownTimer, 80.0f);  // restarted when offered
    // Read after the win, so that only the video's reward can change the number compared below.
    const int hints = GameSaveState::Instance().GetCurrentHints();
    g.Tap(std::string(kCard) + "/HintPanel/Watch");
    EXPECT_EQ(sdk.Count("ShowRewardedVideo"), 1);
    // One step per entry keeps the notices in separate frames: "closed then rewarded" takes two
    // steps, "both in one frame" takes one.
    for (const auto& frame : c.frames) {
      sdk.Queue(frame);
      g.Step(1);
    }
    g.Step(40);  // the reward animation
    EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints + c.hintsGained);
    if (c.hintsGained) {
      EXPECT_FALSE(g.store().dirty());  // the hint reached the store at once
    }
    // Holds for the skipped and failed rows too: however the video ends, the playing flag is
    // cleared.
    EXPECT_FALSE(AdsManager::isPlayingAd);
    const std::string title = card.rewardedHintTitle->text;
    // Comparing the two truths checks both directions: a granted hint must show this title, and a
    // skipped or failed video must not.
    EXPECT_EQ(title == "REWARDED", c.hintsGained == 1) << title;
    EXPECT_EQ(card.hintCounter->text, std::to_string(hints + c.hintsGained));
  }
}

TEST_F(SceneGameAdverts, ACardFilledTwiceStillGrantsOneHintPerVideo) {
  GameScene g(data.str());
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  sdk.rewardedVideoAvailable = true;
  g.Start(1, 1, 4);
  ASSERT_TRUE(WinAndOpenCard(g));
  EndGameUI& card = Card(g);
  card.Initialise(true, nullptr, glm::quat(1, 0, 0, 0), 3, 3, 3);  // as a repeated end-state entry would
  const int hints = GameSaveState::Instance().GetCurrentHints();
  g.Tap(std::string(kCard) + "/HintPanel/Watch");
  sdk.Queue({N::Rewarded, N::RewardedClosed});
  g.Step(40);
  // Both fills share one reward. If each fill listened for itself, the count would be hints + 2.
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints + 1);
}

TEST_F(SceneGameAdverts, TheHintOfferWaitsForItsCooldownAndAVideo) {
  struct Case {
    const char* what;
    float cooldown;
    bool video;
    int level;
    bool testPlay;
    bool offered;
  } cases[] = {
      {"offered", 0.0f, true, 4, false, true},
      {"cooldown running", 30.0f, true, 4, false, false},
      {"no video", 0.0f, false, 4, false, false},
      {"level 3", 0.0f, true, 3, false, false},
      // The editor's test play neither offers a hint nor asks for a rating: the real game's
      // counters and settings stay as they were.
      {"a test play from the level editor", 0.0f, true, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    GameScene g(d.str());
    g.ScriptAdverts().rewardedVideoAvailable = c.video;
    g.Start(1, 1, c.level);
    GlobalSettings::rewardedHintCooldownTimer = c.cooldown;
    GlobalSettings::LoadingFromLevelEditor = c.testPlay;
    GlobalSettings::RateMePromptLevelThreshold(0);
    ASSERT_TRUE(WinAndOpenCard(g));
    EXPECT_EQ(Card(g).showRewardedHintPanel, c.offered);
    EXPECT_EQ(g.eng().activeScene()->Find(std::string(kCard) + "/HintPanel")->activeSelf(), c.offered);
    EXPECT_EQ(Card(g).showingRateMePrompt, !c.testPlay);
    GlobalSettings::LoadingFromLevelEditor = false;
  }
}

TEST_F(SceneGameAdverts, CooldownsCountFromStartAfterAnAdvertAndAfterAPause) {
  TempDir d;
  GameScene g(d.str());
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  g.Start(1, 2, 6);
  ASSERT_TRUE(g.WaitForPlay());
  EXPECT_EQ(sdk.Count("Start 7c41e9b2"), 1);  // the configured key, once
  EXPECT_LE(GlobalSettings::adCooldownTimer, 0.0f);  // no splash in this process: nothing to wait for
  g.eng().SetApplicationPaused(true);
  g.Step(1);
  EXPECT_NEAR(GlobalSettings::adCooldownTimer, 70.0f, 0.1f);
  g.eng().SetApplicationPaused(false);
  // Sixty steps are one second of play, which takes the wait from 70 to 69.
  g.Step(60);
  EXPECT_NEAR(GlobalSettings::adCooldownTimer, 69.0f, 0.1f);
  // An interstitial restarts the two-minute wait, and the next gate stays shut meanwhile.
  GlobalSettings::adCooldownTimer = 0.0f;
  sdk.interstitialReady = true;
  ASSERT_TRUE(WinAndOpenCard(g));
  g.Tap(std::string(kCard) + "/Buttons/Menu");
  EXPECT_EQ(sdk.Count("ShowInterstitial"), 1);
  EXPECT_NEAR(GlobalSettings::adCooldownTimer, 120.0f, 0.1f);
  // Made ready again so that only the running cooldown can keep the gate shut.
  sdk.interstitialReady = true;
  EXPECT_FALSE(g.eng().activeScene()->FindObjectOfType<AdsManager>()->InterstitialAvailable());
}

struct GateCase {
  const char* what;
  int pack, level;
  bool crash;
  const char* button;
  N ending;           // how the advert ends when one shows
  bool advert;        // an interstitial is shown first
  const char* scene;  // where the player ends up
  int levelAfter;
};

TEST_F(SceneGameAdverts, InterstitialGatesOfTheWaysOut) {
  // The rows sit on both sides of each limit: level 8 passes and 9 shows an advert in pack 1,
  // level 5 passes and 6 shows one in pack 2. After a crash, Restart is free but Menu is not.
  const GateCase cases[] = {
      {"pack 1 level 8, next", 1, 8, false, "Next", N::InterstitialClosed, false, "SceneGame", 9},
      {"pack 1 level 9, next", 1, 9, false, "Next", N::InterstitialClosed, true, "SceneGame", 10},
      {"pack 1 level 9, menu, failed", 1, 9, false, "Menu", N::InterstitialShowFailed, true, "SceneMenu", 9},
      {"level 5, menu", 2, 5, false, "Menu", N::InterstitialClosed, false, "SceneMenu", 5},
      {"level 6, restart", 2, 6, false, "Restart", N::InterstitialShowFailed, true, "SceneGame", 6},
      {"restart after a crash", 2, 6, true, "Restart", N::InterstitialClosed, false, "SceneGame", 6},
      {"menu after a crash", 2, 6, true, "Menu", N::InterstitialClosed, true, "SceneMenu", 6},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    GameScene g(d.str());
    ScriptedAdsSdk& sdk = g.ScriptAdverts();
    // An advert is ready in every row, so a row without one shows that the gate refused it.
    sdk.interstitialReady = true;
    g.Start(1, c.pack, c.level);
    ASSERT_TRUE(c.crash ? CrashAndOpenCard(g) : WinAndOpenCard(g));
    const int loads = g.eng().sceneLoadCount();
    g.Tap(std::string(kCard) + "/Buttons/" + c.button);
    EXPECT_EQ(sdk.Count("ShowInterstitial"), c.advert ? 1 : 0);
    if (c.advert) {
      g.Step(30);
      EXPECT_EQ(g.eng().sceneLoadCount(), loads);  // the scene waits for the advert
      g.Tap(std::string(kCard) + "/Buttons/" + c.button);  // a second tap changes nothing
      EXPECT_EQ(sdk.Count("ShowInterstitial"), 1);
      EXPECT_EQ(g.eng().sceneLoadCount(), loads);
      // Another notice comes before the ending. In "level 6, restart" a click is followed by a
      // failed show, and the scene must still go on.
      sdk.Queue({c.ending == N::InterstitialClosed ? N::InterstitialShowSucceeded : N::InterstitialClicked, c.ending});
      g.Step(2);
    }
    EXPECT_EQ(g.eng().activeSceneName(), c.scene);
    // One load in every row, with or without an advert and despite the second tap.
    EXPECT_EQ(g.eng().sceneLoadCount(), loads + 1);
    EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), c.levelAfter);
  }
}

TEST_F(SceneGameAdverts, AContinuationNeverReachesACardThatIsGone) {
  TempDir d;
  GameScene g(d.str());
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  sdk.interstitialReady = true;
  g.Start(1, 2, 6);
  ASSERT_TRUE(WinAndOpenCard(g));
  g.Tap(std::string(kCard) + "/Buttons/Menu");
  ASSERT_EQ(sdk.Count("ShowInterstitial"), 1);
  // The card goes while the advert is still open, with its way to the menu pending. The step that
  // follows lets the removal finish before the closing notice arrives.
  g.eng().activeScene()->Destroy(*g.eng().activeScene()->Find(kCard));
  g.Step(1);
  const int loads = g.eng().sceneLoadCount();
  sdk.Queue({N::InterstitialClosed});
  g.Step(2);
  EXPECT_EQ(g.eng().sceneLoadCount(), loads);
}

TEST_F(SceneGameAdverts, ABannerIsAskedForFromLevelThreeOfTheFirstPack) {
  // The two levels on either side of the limit: 2 asks for no banner, 3 for exactly one.
  for (int level : {2, 3}) {
    TempDir d;
    GameScene g(d.str());
    ScriptedAdsSdk& sdk = g.ScriptAdverts();
    g.Start(1, 1, level);
    ASSERT_TRUE(g.WaitForPlay());
    g.Step(1);
    EXPECT_EQ(sdk.Count("LoadBanner"), level == 3 ? 1 : 0) << level;
  }
}

// A rate prompt due for this result locks the card's buttons for 2.5 s from its opening and keeps
// the interstitial away; here after a crash, which never opens the prompt itself.
TEST_F(SceneGameAdverts, ADueRatePromptLocksTheButtonsAndKeepsTheInterstitialAway) {
  for (bool due : {true, false}) {
    SCOPED_TRACE(due ? "rate prompt due" : "not due");
    TempDir d;
    GameScene g(d.str());
    ScriptedAdsSdk& sdk = g.ScriptAdverts();
    sdk.interstitialReady = true;
    (void)GlobalSettings::LevelsPlayed();  // the stored settings load first
    GlobalSettings::LevelsPlayed(due ? 100 : 0);
    g.Start(1, 2, 6);
    ASSERT_TRUE(CrashAndOpenCard(g));  // the card has slid in: well within 2.5 s
    const int loads = g.eng().sceneLoadCount();
    g.Tap(std::string(kCard) + "/Buttons/Menu");
    if (due) {
      g.Step(2);
      EXPECT_EQ(g.eng().sceneLoadCount(), loads);  // locked
      EXPECT_EQ(sdk.Count("ShowInterstitial"), 0);
      g.Step(150);
      g.Tap(std::string(kCard) + "/Buttons/Menu");
      g.Step(2);
      EXPECT_EQ(sdk.Count("ShowInterstitial"), 0);
      EXPECT_EQ(g.eng().activeSceneName(), "SceneMenu");
    } else {
      EXPECT_EQ(sdk.Count("ShowInterstitial"), 1);
    }
  }
}

}  // namespace
