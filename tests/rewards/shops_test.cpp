// The hint shop in the real play scene and the key shop in the shop preview scene: offline alert,
// rewards, the flying icon, closing, the key shop's self-close and back key.
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/audio.h"
#include "engine/render/text.h"
#include "play/game_controller.h"
#include "play/shop_game_ui.h"
#include "rewards/shops/shop_game_ui_keys.h"
#include "tests/rewards/reward_scene.h"
#include "tests/support/game_scene.h"

using testing_support::RewardScene;
using testing_support::ScriptedVideos;
using testing_support::TempDir;

namespace {

// Presses where the main camera shows the object, released the next frame.
void TapIn(engine::Engine& e, const engine::Transform& t) {
  engine::Camera* c = engine::Camera::main();
  // ASSERT leaves only this function, so without a camera the calling test goes on with no tap
  // made.
  ASSERT_NE(c, nullptr);
  const glm::vec3 s = c->WorldToScreenPoint(t.position());
  e.input().BeginFrame();
  e.input().PointerDown({s.x, s.y});
  e.Frame(1.0f / 60.0f);
  // The release gets a frame of its own, so the scene sees the pointer down in one frame and up in
  // the next.
  e.input().BeginFrame();
  e.input().PointerUp({s.x, s.y});
  e.Frame(1.0f / 60.0f);
}

// The real play scene with its shop's video source swapped for a scripted one. No advert plays: a
// test taps the video button, then fires the reward, failure or availability event itself, and so
// decides when it arrives.
class HintShopInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<testing_support::GameScene>(data.str());
    VKUtils::SetNetworkForTests(true);
    // Set before the level starts, because the shop opens only for a player without hints.
    GameSaveState::Instance().SetCurrentHints(0);
    game->Start(1, 2, 3);
    ASSERT_TRUE(game->WaitForPlay());
    GameController& gc = game->controller();
    shop = gc.shopUI.get();
    ASSERT_NE(shop, nullptr);
    engine::GameObject& o = game->eng().activeScene()->CreateObject("ScriptedVideos");
    videos = o.AddComponent<ScriptedVideos>();
    music = o.AddComponent<engine::AudioSource>();
    music->clip = std::make_shared<engine::AudioClip>();
    music->clip->frequency = 44100;
    music->clip->channels = 1;
    // 44100 samples at 44100 Hz in one channel make one second of silence, long enough to be still
    // playing through a two-frame tap.
    music->clip->samples.assign(44100, 0.0f);
    videos->music = music;
    // Swapped in before a test opens the shop, so each request for a video is counted in `shows`.
    shop->adManager = RewardScene::RefTo<RewardedVideoSource>(*videos);
  }
  // The scene goes first, and the raw pointers into it are dead from then on. The network override
  // is static, so it is cleared for the next test.
  void TearDown() override {
    game.reset();
    VKUtils::SetNetworkForTests(std::nullopt);
  }
  void OpenShop() {
    game->controller().HandleHintButtonPressed();
    // Waits for the slide to end, for 30 frames at most. It checks nothing itself: a shop that
    // failed to open is left to the test's own expectations.
    for (int i = 0; i < 30 && shop->isMoving; ++i) game->Frame();
  }
  // A missing text gives "?", which fails the comparison instead of dereferencing null.
  std::string ShopCount() { return shop->hintText ? shop->hintText->text : "?"; }
  int Count(const std::string& line) {
    int n = 0;
    for (const auto& l : game->eng().log().lines()) n += l.find(line) != std::string::npos ? 1 : 0;
    return n;
  }

  TempDir data;
  std::unique_ptr<testing_support::GameScene> game;
  ShopGameUI* shop = nullptr;
  ScriptedVideos* videos = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(HintShopInGame, OpeningPausesTheGameAndClosingResumesIt) {
  // Read before opening, so the test compares with whatever state play was in and not with a fixed
  // one.
  const GameState before = game->state();
  OpenShop();
  EXPECT_EQ(game->state(), GameState::Paused);
  EXPECT_TRUE(shop->isOnScreen);
  TapIn(game->eng(), *shop->backButton);
  game->Step(2);
  EXPECT_FALSE(shop->isOnScreen);
  EXPECT_EQ(game->state(), before);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::None);
}

TEST_F(HintShopInGame, OfflineTheVideoButtonShowsNoInternetAndAsksForNoVideo) {
  VKUtils::SetNetworkForTests(false);
  OpenShop();
  TapIn(game->eng(), *shop->freeHintVideoButton);
  EXPECT_EQ(videos->shows, 0);
  AlertCard* alert = AlertDialogUtil::Showing();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "No Internet");
  EXPECT_EQ(alert->labels, std::vector<std::string>{"OK"});
}

TEST_F(HintShopInGame, ARewardShowsOnThePlaySceneCounterAtOnceAndOnTheShopsWhenTheIconLands) {
  OpenShop();
  EXPECT_EQ(ShopCount(), "0");
  TapIn(game->eng(), *shop->freeHintVideoButton);
  EXPECT_EQ(videos->shows, 1);
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), 1);
  EXPECT_EQ(game->controller().hintText->text, "1");
  // The saved count and the play scene's counter have moved already, while the shop's own counter
  // waits for the icon.
  EXPECT_EQ(ShopCount(), "0");
  ASSERT_EQ(shop->particleTimes.size(), 1u);
  EXPECT_FLOAT_EQ(shop->particleTimes[0], 0.5f);
  // At 60 frames a second 31 steps last about 0.517 s, just past the 0.5 s flight checked above.
  game->Step(31);
  EXPECT_EQ(ShopCount(), "1");
  EXPECT_FALSE(shop->movingParticles);
  EXPECT_EQ(Count("Logging EVENThintEarnRewarded"), 1);
}

TEST_F(HintShopInGame, ARewardOnTheLargestHintCountKeepsItAndTheIconLandsOnIt) {
  OpenShop();  // opens only with no hint left
  GameSaveState::Instance().SetCurrentHints(INT_MAX);
  TapIn(game->eng(), *shop->freeHintVideoButton);
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  // Adding one to INT_MAX would overflow, so the grant has to stop at the limit.
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), INT_MAX);
  game->Step(31);
  EXPECT_EQ(ShopCount(), std::to_string(INT_MAX));
}

TEST_F(HintShopInGame, ARewardAfterTheShopClosedGrantsNothing) {
  OpenShop();
  TapIn(game->eng(), *shop->freeHintVideoButton);
  // Closes the shop while its video is still outstanding, so the reward below finds no open shop
  // and the count stays at the 0 from SetUp.
  TapIn(game->eng(), *shop->backButton);
  game->Step(2);
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), 0);
}

TEST_F(HintShopInGame, AFailedVideoGivesTheMusicBack) {
  OpenShop();
  music->Play();
  TapIn(game->eng(), *shop->freeHintVideoButton);
  // Without this check the last one would also pass for music that was never paused.
  ASSERT_TRUE(music->paused());
  videos->onRewardedVideoAdShowFailedEvent.Invoke("no fill");
  EXPECT_FALSE(music->paused());
}

TEST_F(HintShopInGame, TheOpeningEventIsLoggedOncePerSceneLoad) {
  OpenShop();
  TapIn(game->eng(), *shop->backButton);
  game->Step(3);
  // No hint was earned in between, so the button opens the shop again, yet the second opening adds
  // no event.
  OpenShop();
  EXPECT_EQ(Count("Logging EVENThintPurchasePopupInGame"), 1);
}

TEST_F(HintShopInGame, WithoutAVideoReadyTheSpinnerTurnsAndThePressStillAsks) {
  // Set before opening, so that the shop comes up already waiting.
  videos->ready = false;
  OpenShop();
  EXPECT_TRUE(shop->waitingForVideoToLoad);
  EXPECT_TRUE(shop->videoLoadingSymbol->activeSelf());
  EXPECT_FALSE(shop->playVideoIcon->activeSelf());
  TapIn(game->eng(), *shop->freeHintVideoButton);
  // The hint shop passes the press on even while it waits, where the key shop ignores it.
  EXPECT_EQ(videos->shows, 1);
  videos->onRewardedVideoAvailabilityChangedEvent.Invoke(true);
  EXPECT_FALSE(shop->waitingForVideoToLoad);
  EXPECT_TRUE(shop->playVideoIcon->activeSelf());
}

// The menu's side of the key shop, as the menu controller offers it.
class FakeMenu : public ShopMenuHost {
 public:
  ShopGameUIKeys* shop = nullptr;
  // One entry for each call, so a test checks both how often the shop asked to close and whether
  // keys were gained.
  std::vector<bool> hides;
  void MoveThemeSelectIn(float) override {}
  // The shop does not leave by itself: it asks its host, and the host calls back HideMenu. Without
  // that call it would stay on screen.
  void HideKeysShop(bool hasPurchasedKeys) override {
    hides.push_back(hasPurchasedKeys);
    shop->HideMenu();
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  }
};

// The key shop in the preview scene, with scripted videos and a fake menu as its host. Tests open
// it through Initialise, not through the scene's button.
class KeyShop : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<RewardScene>(data.str());
    s->Load("ShopPreview");
    shop = &s->Find<ShopGameUIKeys>();
    videos = &s->AddScriptedVideos();
    shop->adManager = RewardScene::RefTo<RewardedVideoSource>(*videos);
    menu = s->eng().activeScene()->CreateObject("Menu").AddComponent<FakeMenu>();
    menu->shop = shop;
    shop->menuController = RewardScene::RefTo<ShopMenuHost>(*menu);
    s->Frame();
  }
  void Open() {
    shop->Initialise();
    for (int i = 0; i < 30 && shop->isMoving; ++i) s->Frame();
  }
  std::string Counter() { return shop->curKeyText ? shop->curKeyText->text : "?"; }

  TempDir data;
  std::unique_ptr<RewardScene> s;
  ShopGameUIKeys* shop = nullptr;
  ScriptedVideos* videos = nullptr;
  FakeMenu* menu = nullptr;
};

TEST_F(KeyShop, ARewardGrantsAKeyAndTheShopClosesItselfWhenTheIconHasLanded) {
  GameSaveState::Instance().SetCurrentKeys(4);
  Open();
  s->Tap(*shop->pack1ButtonFreeVideo);
  EXPECT_EQ(videos->shows, 1);
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 5);
  EXPECT_TRUE(menu->hides.empty());
  // Long enough for the icon to land and the shop to ask for its own closing, with true because a
  // key was gained. The further 0.3 s below covers the slide off the screen.
  s->StepSeconds(0.55f);
  EXPECT_EQ(menu->hides, std::vector<bool>{true});
  EXPECT_EQ(Counter(), "5");
  s->StepSeconds(0.3f);
  EXPECT_FALSE(shop->isOnScreen);
  EXPECT_TRUE(s->LogHas("Logging EVENTkeyEarnedRewarded"));
  EXPECT_EQ(shop->pack1Text->text, "1 KEY");
}

TEST_F(KeyShop, ARewardOnTheLargestKeyCountKeepsItAndTheCounterShowsIt) {
  GameSaveState::Instance().SetCurrentKeys(INT_MAX);
  Open();
  s->Tap(*shop->pack1ButtonFreeVideo);
  videos->onRewardedVideoAdRewardedEvent.Invoke();
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), INT_MAX);
  s->StepSeconds(0.55f);
  // The full number shows because the cap of 9999 applies when the shop opens, not when the icon
  // lands.
  EXPECT_EQ(Counter(), std::to_string(INT_MAX));
}

TEST_F(KeyShop, ATapWhileWaitingForAVideoDoesNothing) {
  videos->ready = false;
  Open();
  s->Tap(*shop->pack1ButtonFreeVideo);
  // Neither a video nor an alert may come of the tap, so both are checked.
  EXPECT_EQ(videos->shows, 0);
  EXPECT_EQ(AlertDialogUtil::Showing(), nullptr);
}

TEST_F(KeyShop, TheCounterIsCappedAtOpeningButNotAfterAClose) {
  GameSaveState::Instance().SetCurrentKeys(10000);
  Open();
  EXPECT_EQ(Counter(), "9999");
  s->Tap(*shop->backButton);
  // Closing writes the counter again without the cap, and the host is told false because nothing
  // was gained.
  EXPECT_EQ(Counter(), "10000");
  EXPECT_EQ(menu->hides, std::vector<bool>{false});
}

TEST_F(KeyShop, TheBackKeyClosesTheShopHoweverItWasOpened) {
  // Opened from the key counter: the level select left the dialog value as it was.
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuPackAndLevelSelect;
  Open();
  // The back key has to work although the dialog value names the level select and not this shop.
  s->PressBack();
  EXPECT_EQ(menu->hides, std::vector<bool>{false});
}

TEST_F(KeyShop, OfflineTheVideoButtonAlertsAndAFailedVideoGivesTheMusicBack) {
  VKUtils::SetNetworkForTests(false);
  Open();
  s->Tap(*shop->pack1ButtonFreeVideo);
  EXPECT_EQ(videos->shows, 0);
  ASSERT_NE(AlertDialogUtil::Showing(), nullptr);
  EXPECT_EQ(AlertDialogUtil::Showing()->message, "No Internet");
  // The alert is dismissed and the network restored before the second tap, so that this one
  // reaches the video source.
  ASSERT_TRUE(s->ClickAlert("OK"));
  VKUtils::SetNetworkForTests(true);
  // This fixture has no music of its own, so the scene's click sound stands in as the source that
  // a video pauses.
  engine::AudioSource& music = *s->Object("Sounds/Click").GetComponent<engine::AudioSource>();
  videos->music = &music;
  music.Play();
  s->Tap(*shop->pack1ButtonFreeVideo);
  ASSERT_TRUE(music.paused());
  videos->onRewardedVideoAdShowFailedEvent.Invoke("no fill");
  EXPECT_FALSE(music.paused());
}

}  // namespace
