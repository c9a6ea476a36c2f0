// The reward screens over the real advert manager with a scripted advert SDK: a video's reward and
// close notices end the gift wait and grant a shop's hint.
#include <gtest/gtest.h>

#include "platform/ads/ads_manager.h"
#include "platform/ads/scripted/scripted_ads_sdk.h"
#include "play/shop_game_ui.h"
#include "rewards/mystery_box/mystery_box_controller.h"
#include "tests/rewards/reward_scene.h"

namespace {

using Notice = ScriptedAdsSdk::Notice;

// Notices queued on the scripted SDK pass through the advert manager to the reward screens in the
// frames that follow, so each test taps, queues, steps and then reads the result. The fixture
// hands ownership of the SDK to AdsSdk and keeps a plain pointer for scripting it.
class AdsWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testing_support::RewardScene>(data.str());
    auto scripted = std::make_unique<ScriptedAdsSdk>();
    sdk = scripted.get();
    AdsSdk::Install(std::move(scripted));
  }
  void TearDown() override {
    // The scene goes first, while the SDK it uses is still installed; the manager is reset last so
    // no state reaches the next test.
    s.reset();
    AdsSdk::Install(nullptr);
    AdsManager::ResetForTests();
  }
  testing_support::TempDir data;
  std::unique_ptr<testing_support::RewardScene> s;
  ScriptedAdsSdk* sdk = nullptr;
};

TEST_F(AdsWiring, TheSkipVideosRewardEndsTheGiftWait) {
  // Starts a fresh wait, so the scene opens on the timer and offers the skip button.
  GlobalSettings::SetLastTimeMysteryBoxShown();
  s->Load("SceneMysteryBox");
  s->Step(2);
  auto& c = s->Find<MysteryBoxController>();
  ASSERT_EQ(c.curStage, MysteryBoxStage::WaitingOnTimer);
  s->Tap(*c.skipButton);
  EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 1);
  sdk->Queue({Notice::Rewarded, Notice::RewardedClosed});
  s->Step(2);
  EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
}

TEST_F(AdsWiring, AShopVideosRewardGrantsAHint) {
  sdk->rewardedVideoAvailable = true;
  s->Load("ShopPreview");
  s->Step(2);
  auto& shop = s->Find<ShopGameUI>();
  const int hints = GameSaveState::Instance().GetCurrentHints();
  s->Tap("Buttons/Hints");
  s->Step(15);
  ASSERT_TRUE(shop.isOnScreen);
  EXPECT_FALSE(shop.waitingForVideoToLoad);
  s->Tap(*shop.freeHintVideoButton);
  EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 1);
  // The close notice comes before the reward here, the reverse of the test above, and the hint
  // must still be granted.
  sdk->Queue({Notice::RewardedClosed, Notice::Rewarded});
  s->Step(2);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentHints(), hints + 1);
}

}  // namespace
