// The simulated advert network: settings, timed loads, fill and failure, the advert card on screen,
// notices raised only in a later frame, and every show ending with closed or show-failed.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/app/application.h"
#include "engine/render/text.h"
#include "platform/ads/ad_network_config.h"
#include "platform/ads/simulated/simulated_ad_network.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_testing::AdsTest;

// Runs the simulated network frame by frame against short, known timings and checks what it
// reports and what it puts in the scene. Most tests install a fresh network over a scene with just
// a camera, pump frames until a load is done, show an advert and tap it closed. Handlers append
// one letter per notice to a string, so a single comparison covers which notices came, how often
// and in what order.
constexpr const char* kCameraScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 50, "isMain": true}]}]})";

// The tests pass fill and failure rates of 0 or 1 only, so no outcome hangs on chance. At 1/60 s a
// frame, the 40 frames they pump come to about 0.67 s, past the 0.5 s load, and 70 frames to about
// 1.17 s, past the one-second advert.
AdNetworkConfig Config(RewardOrder order, float fill = 1.0f, float failure = 0.0f) {
  AdNetworkConfig c;
  c.appKey = "0a1b2c3d";
  c.advertSeconds = 1.0f;
  for (AdUnitSettings* u : {&c.rewardedVideo, &c.interstitial, &c.banner}) {
    u->id = "unit";
    u->fillRate = fill;
    u->loadDelay = 0.5f;
    u->showFailureRate = failure;
  }
  c.rewardedVideo.rewardOrder = order;
  return c;
}

class NetworkTest : public AdsTest {
 protected:
  SimulatedAdNetwork& Install(AdNetworkConfig c) {
    auto n = std::make_unique<SimulatedAdNetwork>(std::move(c));
    // Taken before the move: moving the unique_ptr leaves the network where it is on the heap, so
    // the reference stays good for as long as AdsSdk keeps this network.
    SimulatedAdNetwork& ref = *n;
    AdsSdk::Install(std::move(n));
    assets.Write("scenes/Cam.json", kCameraScene);
    eng().LoadSceneNow("Cam");
    // The key must equal the configured appKey; AnUnknownKeyNeverFills covers the mismatch.
    ref.Start("0a1b2c3d", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    return ref;
  }
  void Pump(SimulatedAdNetwork& n, int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      n.DeliverPendingNotices();
    }
  }
  // Returns with only the pressed frame run: the release is entered but no frame follows it.
  // Callers rely on this to check that the closing notice has not come yet, and must pump to
  // receive it.
  void TapClose(SimulatedAdNetwork& n) {
    auto at = engine::ObjectOnScreen(eng(), "AdvertClose");
    // A fatal assertion leaves only this helper, so the calling test carries on after a missing
    // close button.
    ASSERT_TRUE(at.has_value());
    eng().input().BeginFrame();
    eng().input().PointerDown(*at);
    eng().Frame(1.0f / 60.0f);
    n.DeliverPendingNotices();
    eng().input().BeginFrame();
    eng().input().PointerUp(*at);
  }
};

// The appKey cases fail in three ways: seven characters, a z where a hex digit belongs, and eight
// digits given as a JSON number instead of a string. A fill rate of 1.5 is more than certain, so
// it is refused too.
TEST(AdNetworkConfigTest, BadSettingsAreRefusedWithAReason) {
  const char* units = R"("units": {"rewardedVideo": {"id": "a"}, "interstitial": {"id": "b"}, "banner": {"id": "c"}})";
  struct Case {
    std::string text;
    const char* reason;  // empty: accepted
  } cases[] = {
      {std::string(R"({"appKey": "0a1b2c3d", )") + units + "}", ""},
      {std::string(R"({"appKey": "0a1b2c3", )") + units + "}", "appKey"},
      {std::string(R"({"appKey": "0a1b2c3z", )") + units + "}", "appKey"},
      {R"({"appKey": "0a1b2c3d", "units": {"rewardedVideo": {"id": "a"}, "banner": {"id": "c"}}})", "interstitial"},
      {R"({"appKey": "0a1b2c3d", "units": {"rewardedVideo": {"id": "a", "fillRate": 1.5},
          "interstitial": {"id": "b"}, "banner": {"id": "c"}}})", "fillRate"},
      {R"({"appKey": "0a1b2c3d", "units": {"rewardedVideo": {"id": "a", "rewardOrder": "sometimes"},
          "interstitial": {"id": "b"}, "banner": {"id": "c"}}})", "rewardOrder"},
      {"[1, 2]", "object"},
      // Beyond the float range: refused, not stored as infinity.
      {std::string(R"({"appKey": "0a1b2c3d", "advertSeconds": 1e39, )") + units + "}", "advertSeconds"},
      {R"({"appKey": "0a1b2c3d", "units": {"rewardedVideo": {"id": "a", "loadDelay": 1e300},
          "interstitial": {"id": "b"}, "banner": {"id": "c"}}})", "loadDelay"},
      {R"({"appKey": 12345678, )" + std::string(units) + "}", "appKey"},
      {"{ \"appKey\": ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto config = ParseAdNetworkConfig(c.text, error);
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(config.has_value()) << error;
    } else {
      EXPECT_FALSE(config.has_value()) << c.text;
      // Any refusal is not enough: the message has to name the offending setting, so a case cannot
      // pass by failing for another reason.
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

TEST_F(AdsTest, TheShippedAdvertSettingsAreUsable) {
  // The fixture's engine is replaced by one rooted at the repository's assets, so the settings
  // loaded are the shipped ones.
  engine_.reset();
  StartEngine(testing_support::RepoAssets());
  auto config = LoadAdNetworkConfig();
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(IsValidAppKey(config->appKey));
}

struct OrderCase {
  RewardOrder order;
  std::string notices;  // R rewarded, C closed, in the order raised
};

TEST_F(NetworkTest, AWatchedVideoReportsInItsConfiguredOrderInLaterFrames) {
  for (OrderCase c : {OrderCase{RewardOrder::RewardedThenClosed, "RC"}, OrderCase{RewardOrder::ClosedThenRewarded, "CR"},
                      OrderCase{RewardOrder::ClosedOnly, "C"}}) {
    SimulatedAdNetwork& n = Install(Config(c.order));
    std::string seen;
    n.notices.rewardedVideoRewarded.Add(&seen, [&seen](AdsSdkPlacement) { seen += "R"; });
    n.notices.rewardedVideoClosed.Add(&seen, [&seen] { seen += "C"; });
    // No test line requests this load; Start sets it going, whereas the interstitial and banner
    // tests ask for theirs.
    EXPECT_FALSE(n.IsRewardedVideoAvailable());
    Pump(n, 40);  // the load takes half a second
    ASSERT_TRUE(n.IsRewardedVideoAvailable());
    n.ShowRewardedVideo();
    EXPECT_TRUE(n.advertShowing());
    EXPECT_NE(eng().activeScene()->Find("AdvertCard"), nullptr);
    Pump(n, 70);  // the video runs its second
    // The video has run out but is still on screen. Only the rewarded-first order reports by now;
    // the other two wait for the close.
    EXPECT_EQ(seen, c.order == RewardOrder::RewardedThenClosed ? "R" : "");
    TapClose(n);
    EXPECT_FALSE(n.advertShowing());
    EXPECT_EQ(seen, c.order == RewardOrder::RewardedThenClosed ? "R" : "");  // not inside the tap's frame
    Pump(n, 1);
    // One frame brings everything still owed: for ClosedThenRewarded that is both C and R, for the
    // rewarded-first order just the C.
    EXPECT_EQ(seen, c.notices);
  }
}

TEST_F(NetworkTest, TheLongestAdvertTheSettingsAllowCountsDownFromTheLargestInt) {
  AdNetworkConfig c = Config(RewardOrder::RewardedThenClosed);
  // About 3.4e38 seconds, far beyond an int. Converting such a float directly is undefined in C++,
  // so the countdown has to be limited first, and 2147483647 is the text expected. Taking one
  // frame's time off changes nothing at this size.
  c.advertSeconds = std::numeric_limits<float>::max();
  SimulatedAdNetwork& n = Install(c);
  Pump(n, 40);
  n.ShowRewardedVideo();
  Pump(n, 1);
  engine::GameObject* countdown = eng().activeScene()->Find("AdvertCountdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->GetComponent<engine::SdfText>()->text, std::to_string(INT_MAX));
}

TEST_F(NetworkTest, AVideoClosedEarlyEarnsNothing) {
  SimulatedAdNetwork& n = Install(Config(RewardOrder::RewardedThenClosed));
  std::string seen;
  n.notices.rewardedVideoRewarded.Add(&seen, [&seen](AdsSdkPlacement) { seen += "R"; });
  n.notices.rewardedVideoClosed.Add(&seen, [&seen] { seen += "C"; });
  Pump(n, 40);
  n.ShowRewardedVideo();
  // Ten frames are about 0.17 s of a one-second advert, so the close comes well before the reward
  // is due.
  Pump(n, 10);
  TapClose(n);
  Pump(n, 2);
  EXPECT_EQ(seen, "C");
}

// A show is always answered, even when nothing was loaded: the no-fill case asks for an advert
// whose load has failed and still gets F. The always-fails case loads normally and fails only on
// showing, so both end in F by different routes.
TEST_F(NetworkTest, EveryShowEndsWithClosedOrShowFailed) {
  struct Case {
    const char* what;
    float fill, failure;
    const char* expected;
  } cases[] = {
      {"no fill", 0.0f, 0.0f, "F"},
      {"always fails", 1.0f, 1.0f, "F"},
      {"shows", 1.0f, 0.0f, "SC"},
  };
  for (const Case& c : cases) {
    SimulatedAdNetwork& n = Install(Config(RewardOrder::RewardedThenClosed, c.fill, c.failure));
    std::string seen;
    int loadFailures = 0;
    n.notices.interstitialLoadFailed.Add(&seen, [&loadFailures](AdsSdkError) { ++loadFailures; });
    n.notices.interstitialShowSucceeded.Add(&seen, [&seen] { seen += "S"; });
    n.notices.interstitialShowFailed.Add(&seen, [&seen](AdsSdkError) { seen += "F"; });
    n.notices.interstitialClosed.Add(&seen, [&seen] { seen += "C"; });
    n.LoadInterstitial();
    Pump(n, 40);
    // Only the no-fill case counts a load failure; a failure rate of 1 affects the show and not
    // the load.
    EXPECT_EQ(loadFailures, c.fill > 0.0f ? 0 : 1) << c.what;
    n.ShowInterstitial();
    EXPECT_EQ(seen, "") << c.what;  // never inside the call
    Pump(n, 2);
    // Just the last case puts an advert up. The failing ones have no close button, and TapClose
    // would report that as an error.
    if (n.advertShowing()) TapClose(n);
    Pump(n, 2);
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST_F(NetworkTest, TheBannerStripShowsWhileDisplayedAndLoaded) {
  SimulatedAdNetwork& n = Install(Config(RewardOrder::RewardedThenClosed));
  n.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  Pump(n, 40);
  EXPECT_TRUE(n.bannerVisible());
  engine::GameObject* strip = eng().activeScene()->Find("AdvertBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  // The strip pointer found above is used again after hiding, so the banner must be switched off
  // and kept, not destroyed.
  n.HideBanner();
  Pump(n, 1);
  EXPECT_FALSE(strip->activeSelf());
  // No second load is requested: the banner already loaded has to return within one frame.
  n.DisplayBanner();
  Pump(n, 1);
  EXPECT_TRUE(strip->activeSelf());
}

// Sets up by hand because Install starts with the matching key.
TEST_F(NetworkTest, AnUnknownKeyNeverFills) {
  auto c = Config(RewardOrder::RewardedThenClosed);
  auto n = std::make_unique<SimulatedAdNetwork>(c);
  SimulatedAdNetwork& net = *n;
  AdsSdk::Install(std::move(n));
  net.Start("ffffffff", {AdUnit::RewardedVideo});
  // With a fill rate of 1 and more frames than the 40 that suffice elsewhere, the wrong key is the
  // only thing left to keep the video from loading.
  for (int i = 0; i < 60; ++i) {
    Step();
    net.DeliverPendingNotices();
  }
  EXPECT_FALSE(net.IsRewardedVideoAvailable());
}

}  // namespace
