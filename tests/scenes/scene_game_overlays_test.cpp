// The play scene's overlays over what they really open from: the rate prompt over the result card
// after a win, an advert over the result card and over the hint shop, and the "No Internet" alert
// over the hint shop; each pressed on its own buttons and with the back key.
#include <gtest/gtest.h>

#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "menus/rate_prompt.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/device/vk_utils.h"
#include "play/end_game_ui.h"
#include "play/shop_game_ui.h"
#include "tests/support/game_scene.h"
#include "tests/support/overlay_checks.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

const std::string kCards = "Main Camera/Cards/";

template <class T>
T& Card(GameScene& g, const std::string& name) {
  return *g.Find(kCards + name)->GetComponent<T>();
}

// Wins the level with three stars (the win's own booking runs) and waits for the card to settle.
bool WinAndOpenCard(GameScene& g) {
  if (!g.WaitForPlay()) return false;
  g.controller().movesCounter = g.controller().levelInfo.MinMoves;
  g.controller().SetGameState(GameState::Finish);
  EndGameUI& card = Card<EndGameUI>(g, "ResultCard");
  return g.StepUntil([&] { return card.isOnScreen && !card.isMoving; }, 120);
}

// Normal 1-4 won with the rate prompt due and a video ready, so the card offers its "+1 HINT"
// where the prompt's buttons will stand; waits for the prompt to settle after the stars.
class PromptOverResult : public ::testing::Test {
 protected:
  void Open(int w, int h) {
    g.reset();
    data = std::make_unique<TempDir>();
    g = std::make_unique<GameScene>(data->str(), w, h);
    sdk = &g->ScriptAdverts();
    sdk->rewardedVideoAvailable = true;
    g->Start(1, 1, 4);
    GlobalSettings::RateMePromptLevelThreshold(0);
    ASSERT_TRUE(WinAndOpenCard(*g));
    ASSERT_TRUE(result().showRewardedHintPanel);
    ASSERT_TRUE(g->StepUntil([&] { return prompt().isOnScreen && !prompt().isMovingPanel; }, 180));
    g->Step(120);  // past the card's own 2.5 s lock: only the prompt keeps the card's buttons shut now
    ASSERT_LE(result().rateMePromptIgnoreButtonCountDown, 0.0f);
  }
  EndGameUI& result() { return Card<EndGameUI>(*g, "ResultCard"); }
  RateMePrompt& prompt() { return Card<RateMePrompt>(*g, "RatePrompt"); }
  void Tap(const std::string& path) {
    g->Tap(kCards + path);
    g->Step(20);  // past a panel change
  }

  std::unique_ptr<TempDir> data;
  std::unique_ptr<GameScene> g;
  ScriptedAdsSdk* sdk = nullptr;
};

TEST_F(PromptOverResult, ThePromptStandsWhollyInFrontOfTheCardOnEveryScreen) {
  for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2400}, {1536, 2048}, {540, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Open(w, h);
    const engine::Camera& cam = *engine::Camera::main();
    const auto front = testing_support::SpanOf(*g->Find(kCards + "RatePrompt/likePromptPanel"), cam);
    const auto back = testing_support::SpanOf(*g->Find(kCards + "ResultCard"), cam);
    ASSERT_TRUE(testing_support::MeetOnScreen(front, back, static_cast<float>(w), static_cast<float>(h)));
    EXPECT_TRUE(testing_support::WhollyInFront(front, back)) << front.farthest << " vs " << back.nearest;
    // Whole on screen.
    EXPECT_GE(front.lo.x, 0.0f);
    EXPECT_LE(front.hi.x, static_cast<float>(w));
  }
}

// Each way through the prompt: its presses land on it, never on the card's "+1 HINT" beneath.
TEST_F(PromptOverResult, EveryPressOnThePromptIsThePromptsAndItsAnswerIsKept) {
  const struct {
    std::vector<const char*> presses;
    bool marked;
  } cases[] = {
      {{"likePromptPanel/confirmButton", "rateUsPanel/cancelButton"}, true},      // YES, NO THANKS
      {{"likePromptPanel/confirmButton", "rateUsPanel/askMeLaterButton"}, false},  // YES, ASK ME LATER
      {{"likePromptPanel/denyButton", "contactPanel/dontContactButton"}, true},   // NOT REALLY, NO THANK YOU
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses.back());
    Open(1080, 1920);
    for (const char* press : c.presses) Tap(std::string("RatePrompt/") + press);
    EXPECT_FALSE(prompt().IsShowing());
    EXPECT_EQ(GlobalSettings::RatePromptShown(), c.marked);
    EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 0);  // the offer beneath was never pressed
    EXPECT_EQ(g->eng().activeSceneName(), "SceneGame");
    // Closed, the prompt hands the card its buttons back.
    Tap("ResultCard/HintPanel/Watch");
    EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 1);
  }
}

TEST_F(PromptOverResult, TheCardTakesNoPressNorTheBackKeyWhileThePromptIsOpen) {
  Open(1080, 1920);
  const int loads = g->eng().sceneLoadCount();
  for (const char* button : {"ResultCard/Buttons/Menu", "ResultCard/Buttons/Restart", "ResultCard/Buttons/Next",
                             "ResultCard/HintPanel/Watch"})
    Tap(button);
  EXPECT_EQ(g->eng().sceneLoadCount(), loads);
  EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 0);
  EXPECT_TRUE(prompt().IsShowing());
  // The back key closes the prompt alone; the next one is the card's again.
  g->PressBack();
  g->Step(2);
  EXPECT_FALSE(prompt().IsShowing());
  EXPECT_FALSE(GlobalSettings::RatePromptShown());
  EXPECT_FALSE(g->eng().log().Contains("Should be going to main menu from end game"));
  g->Step(20);
  g->PressBack();
  EXPECT_TRUE(g->eng().log().Contains("Should be going to main menu from end game"));
}

// The simulated advert network's own card over the result card's "+1 HINT" video: Normal 1-4
// won once the network has a video, and the offer pressed.
bool WatchTheOffer(GameScene& g) {
  g.Start(1, 1, 4);
  g.Step(120);
  if (!WinAndOpenCard(g) || !Card<EndGameUI>(g, "ResultCard").showRewardedHintPanel) return false;
  g.Tap(kCards + "ResultCard/HintPanel/Watch");
  g.Step(2);
  return g.Find("Main Camera/AdvertCard") != nullptr;
}

TEST(AdvertOverResult, TheBackKeyBelongsToTheAdvertAndClosesItAsItsCloseButtonWould) {
  const struct {
    const char* what;
    float watched;  // seconds of the video seen before the key
    bool back;      // the back key, or the advert's close button
    int gained;
  } cases[] = {
      {"back after the video", 5.5f, true, 1},
      {"back during the video", 1.0f, true, 0},
      {"close button after the video", 5.5f, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    GameScene g(data.str());
    ASSERT_TRUE(WatchTheOffer(g));
    const int hints = GameSaveState::Instance().GetCurrentHints();
    g.StepSeconds(c.watched);
    const int loads = g.eng().sceneLoadCount();
    if (c.back)
      g.PressBack();
    else
      g.Tap("AdvertClose");
    g.Step(60);  // the notices and the reward's half second
    EXPECT_EQ(g.Find("Main Camera/AdvertCard"), nullptr);
    EXPECT_EQ(g.eng().activeSceneName(), "SceneGame");
    EXPECT_EQ(g.eng().sceneLoadCount(), loads);
    EXPECT_FALSE(g.eng().log().Contains("Should be going to main menu from end game"));
    EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints + c.gained);
    // The card owns the back key again.
    g.PressBack();
    g.Step(2);
    EXPECT_TRUE(g.eng().log().Contains("Should be going to main menu from end game"));
  }
}

// The hint shop of the play scene, opened by the hint button with no hint left.
class OverTheHintShop : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSaveState::Instance().SetCurrentHints(0);
    g.Start(1, 2, 6);
    ASSERT_TRUE(g.WaitForPlay());
    g.Step(90);  // a video has loaded
    g.Tap("Main Camera/ButtonBar/Hint");
    ASSERT_TRUE(g.StepUntil([&] { return shop().isOnScreen && !shop().isMoving; }, 60));
    ASSERT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GameHintShop);
  }
  void TearDown() override { VKUtils::SetNetworkForTests(std::nullopt); }
  ShopGameUI& shop() { return Card<ShopGameUI>(g, "ShopCard"); }
  bool ShopStillOpen() {
    return shop().isOnScreen && UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GameHintShop &&
           g.state() == GameState::Paused;
  }
  TempDir data;
  GameScene g{data.str()};
};

TEST_F(OverTheHintShop, AnAlertTakesTheBackKeyAsItsDismissalAndTheShopStays) {
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "OK button");
    VKUtils::SetNetworkForTests(false);
    g.Tap(kCards + "ShopCard/Video");
    g.Step(2);
    AlertCard* alert = AlertDialogUtil::Showing();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, "No Internet");
    if (byBackKey)
      g.PressBack();
    else
      g.Tap(kCards + "ShopCard/Back");  // beneath the alert: nothing
    g.Step(2);
    if (!byBackKey) {
      EXPECT_NE(AlertDialogUtil::Showing(), nullptr);
      EXPECT_EQ(AlertDialogUtil::Unanswered(), 1u);
      g.TapWorld(AlertDialogUtil::Showing()->buttons[0]->position());  // its OK
      g.Step(1);
    }
    EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
    EXPECT_EQ(AlertDialogUtil::Unanswered(), 0u);
    EXPECT_TRUE(ShopStillOpen());
    EXPECT_FALSE(g.eng().quitRequested());
  }
  // With the alert gone the key is the shop's: it closes, and the game goes on.
  g.PressBack();
  g.Step(3);
  EXPECT_FALSE(shop().isOnScreen);
  EXPECT_NE(g.state(), GameState::Paused);
  EXPECT_FALSE(g.eng().quitRequested());
}

TEST_F(OverTheHintShop, TheBackKeyUnderAnAdvertClosesTheAdvertNotTheShop) {
  VKUtils::SetNetworkForTests(true);
  g.Tap(kCards + "ShopCard/Video");
  g.Step(2);
  ASSERT_NE(g.Find("Main Camera/AdvertCard"), nullptr);
  g.StepSeconds(5.5f);
  g.PressBack();
  g.Step(60);
  EXPECT_EQ(g.Find("Main Camera/AdvertCard"), nullptr);
  EXPECT_TRUE(ShopStillOpen());
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), 1);  // the video was watched to its end
}

}  // namespace
