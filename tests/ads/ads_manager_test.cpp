// The advert manager against a scripted SDK: the reward handshake, cooldowns, interstitial and
// banner requests, the pause step and the once-per-process SDK start.
#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace {

using ads_testing::AdsTest;
using N = ScriptedAdsSdk::Notice;

// Drives the advert manager through a scripted SDK and checks the events it raises, the SDK calls
// it makes and the static state it leaves behind. Most tests install the SDK, load a scene with
// one manager, queue notices and step a frame, since queued notices reach the manager during a
// step. Counts and Watch record the reward, close and failure events together with their order.
// The flags and cooldown timers are static, so tests that loop over cases reset or overwrite them
// for each case.
struct Counts {
  int rewards = 0, closes = 0, failures = 0;
  std::string order;  // "R" for the reward event, "C" for the closed event, in the order raised
};

// The address of the Counts object is the listener key and the lambdas keep a reference to it, so
// it must outlive the notices raised while it is watched.
void Watch(AdsManager& m, Counts& c) {
  m.onRewardedVideoAdRewardedEvent.Add(&c, [&c] {
    ++c.rewards;
    c.order += "R";
  });
  m.onRewardedVideoAdClosedEvent.Add(&c, [&c] {
    ++c.closes;
    c.order += "C";
  });
  m.onRewardedVideoAdShowFailedEvent.Add(&c, [&c](std::string) { ++c.failures; });
}

struct HandshakeCase {
  const char* what;
  std::vector<std::vector<N>> frames;  // notices raised in each frame after the show request
  int rewards, closes, failures;
  std::string order;
};

// The reward and the close can arrive in either order and either can repeat. A repeated reward
// notice still grants once, whereas a repeated close is passed on each time, which is why the row
// with two closes expects "RCC".
TEST_F(AdsTest, RewardIsGrantedOnceWhateverTheNoticeOrder) {
  const HandshakeCase cases[] = {
      {"rewarded then closed, one frame", {{N::Rewarded, N::RewardedClosed}}, 1, 1, 0, "RC"},
      {"rewarded then closed, two frames", {{N::Rewarded}, {N::RewardedClosed}}, 1, 1, 0, "RC"},
      {"closed then rewarded", {{N::RewardedClosed}, {N::Rewarded}}, 1, 1, 0, "CR"},
      {"closed only (skipped)", {{N::RewardedClosed}}, 0, 1, 0, "C"},
      {"reward notice twice", {{N::Rewarded}, {N::Rewarded}, {N::RewardedClosed}}, 1, 1, 0, "RC"},
      {"closed twice after the reward", {{N::Rewarded}, {N::RewardedClosed}, {N::RewardedClosed}}, 1, 2, 0, "RCC"},
      {"show failed", {{N::RewardedShowFailed}}, 0, 0, 1, ""},
  };
  for (const HandshakeCase& c : cases) {
    // The close and reward flags are static and would otherwise carry over from the previous row.
    AdsManager::ResetForTests();
    ScriptedAdsSdk& sdk = Scripted();
    AdsManager& m = LoadManagerScene();
    engine::AudioSource& music = Music();
    // The source needs a clip to play, so that the paused and playing checks below describe real
    // playback.
    music.clip = std::make_shared<engine::AudioClip>();
    music.clip->samples.resize(44100);
    music.Play();
    Counts counts;
    Watch(m, counts);
    m.ShowRewardedVideo();
    EXPECT_TRUE(AdsManager::isPlayingAd) << c.what;
    EXPECT_TRUE(music.paused()) << c.what;
    EXPECT_EQ(sdk.Count("ShowRewardedVideo"), 1) << c.what;
    for (const auto& frame : c.frames) {
      // Notices in one inner list arrive in the same frame, and separate lists arrive in
      // successive frames.
      sdk.Queue(frame);
      Step();
    }
    EXPECT_EQ(counts.rewards, c.rewards) << c.what;
    EXPECT_EQ(counts.closes, c.closes) << c.what;
    EXPECT_EQ(counts.failures, c.failures) << c.what;
    EXPECT_EQ(counts.order, c.order) << c.what;
    EXPECT_FALSE(AdsManager::isPlayingAd) << c.what;
    // The music comes back however the video ended, a failed show included.
    EXPECT_FALSE(music.paused()) << c.what;
    EXPECT_TRUE(music.isPlaying()) << c.what;
    // After a granted reward the confirmation flag must have been used up. For rows without a
    // reward this check passes whatever the flag holds.
    EXPECT_FALSE(AdsManager::rewardConfirmed && c.rewards > 0) << c.what;
  }
}

TEST_F(AdsTest, ASkippedVideoLeavesTheCloseFlagUntilTheNextShow) {
  ScriptedAdsSdk& sdk = Scripted();
  AdsManager& m = LoadManagerScene();
  Counts counts;
  Watch(m, counts);
  m.ShowRewardedVideo();
  sdk.Queue({N::RewardedClosed});
  Step();
  // With no reward to pair with, the close stays recorded. The next show clears it, so an old
  // close cannot be matched with a new video's reward.
  EXPECT_TRUE(AdsManager::videoClosed);
  m.ShowRewardedVideo();
  EXPECT_FALSE(AdsManager::videoClosed);
  EXPECT_FALSE(AdsManager::rewardConfirmed);
  EXPECT_EQ(counts.rewards, 0);
}

TEST_F(AdsTest, NoticesOnlyReachTheCurrentScenesManager) {
  ScriptedAdsSdk& sdk = Scripted();
  LoadManagerScene("First");
  // Loading the second scene replaces the first, so only the second manager is watched and used
  // from here on.
  AdsManager& second = LoadManagerScene("Second");
  Counts counts;
  Watch(second, counts);
  second.ShowRewardedVideo();
  sdk.Queue({N::Rewarded, N::RewardedClosed});
  Step();
  EXPECT_EQ(counts.rewards, 1);
  // The SDK was started once, by the first scene's manager, with the configured key.
  EXPECT_EQ(sdk.Count("Start 0a1b2c3d"), 1);
  EXPECT_EQ(sdk.calls.size(), 2u);  // start and the one show
}

TEST_F(AdsTest, InterstitialAvailabilityFollowsReadinessAndTheCooldown) {
  ScriptedAdsSdk& sdk = Scripted();
  AdsManager& m = LoadManagerScene();
  GlobalSettings::adCooldownTimer = 0.0f;
  EXPECT_FALSE(m.InterstitialAvailable());  // nothing ready: a load is requested
  EXPECT_EQ(sdk.Count("LoadInterstitial"), 1);
  sdk.interstitialReady = true;
  // The advert is ready now, so the running cooldown alone makes it unavailable.
  GlobalSettings::adCooldownTimer = 35.0f;
  EXPECT_FALSE(m.InterstitialAvailable());
  EXPECT_EQ(sdk.Count("LoadInterstitial"), 1);  // ready: no load either way
  GlobalSettings::adCooldownTimer = 0.0f;
  EXPECT_TRUE(m.InterstitialAvailable());

  m.ShowInterstitial();
  EXPECT_EQ(sdk.Count("ShowInterstitial"), 1);
  EXPECT_TRUE(AdsManager::isPlayingAd);
  // Showing an interstitial restarts the cooldown at 120 seconds.
  EXPECT_FLOAT_EQ(GlobalSettings::adCooldownTimer, 120.0f);
  int closed = 0;
  m.onInterstitialAdClosedEvent.Add(&closed, [&closed] { ++closed; });
  sdk.Queue({N::InterstitialShowSucceeded, N::InterstitialClosed});
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdsManager::isPlayingAd);
  EXPECT_EQ(sdk.Count("LoadInterstitial"), 2);  // the next one is asked for at once
}

TEST_F(AdsTest, AdvertsDisabledStopsInterstitialsBannerAndPauseButNotRewardedVideos) {
  ScriptedAdsSdk& sdk = Scripted();
  AdsManager& m = LoadManagerScene();
  (void)GlobalSettings::AdsDisabled();  // the stored settings load first
  GlobalSettings::AdsDisabled(true);
  sdk.interstitialReady = true;
  // Calls made while the scene loaded are dropped, so the counts below cover only what happens
  // with adverts disabled.
  sdk.calls.clear();
  m.ShowInterstitial();
  AdsManager::ShowBannerAd();
  m.OnApplicationPause(true);
  EXPECT_TRUE(eng().log().Contains("Attempting to show banner"));
  EXPECT_EQ(sdk.Count("ShowInterstitial") + sdk.Count("LoadBanner") + sdk.Count("Pause"), 0);
  m.ShowRewardedVideo();
  EXPECT_EQ(sdk.Count("ShowRewardedVideo"), 1);
  // The interstitial cooldown stands at 120 although no interstitial was shown.
  EXPECT_FLOAT_EQ(GlobalSettings::adCooldownTimer, 120.0f);
}

TEST_F(AdsTest, BannerLoadsOnceThenIsOnlyDisplayedAgain) {
  ScriptedAdsSdk& sdk = Scripted();
  LoadManagerScene();
  AdsManager::ShowBannerAd();
  EXPECT_EQ(sdk.Count("LoadBanner"), 1);
  sdk.Queue({N::BannerLoaded});
  Step();
  // This flag decides what the next ShowBannerAd does: when set, the loaded banner is displayed
  // again, and when clear, a load is requested. The failed load further down clears it, which
  // brings the load count to 2.
  EXPECT_TRUE(AdsManager::bannerLoaded);
  AdsManager::HideBannerAd();
  AdsManager::ShowBannerAd();
  EXPECT_EQ(sdk.Count("LoadBanner"), 1);
  EXPECT_EQ(sdk.Count("DisplayBanner"), 1);
  sdk.Queue({N::BannerLoadFailed});
  Step();
  AdsManager::ShowBannerAd();
  EXPECT_EQ(sdk.Count("LoadBanner"), 2);
}

struct PauseCase {
  float before;
  bool playingAd;
  float after;
};

// Pausing lifts a cooldown of 10 to 70 but leaves one of 100 alone. While an advert is playing, 10
// stays 10, so the pause an advert itself causes does not lengthen the wait. The SDK is told of
// the pause in all three cases.
TEST_F(AdsTest, PauseAndResumeStretchTheInterstitialCooldown) {
  for (PauseCase c : {PauseCase{10, false, 70}, PauseCase{100, false, 100}, PauseCase{10, true, 10}}) {
    ScriptedAdsSdk& sdk = Scripted();
    AdsManager& m = LoadManagerScene();
    GlobalSettings::adCooldownTimer = c.before;
    AdsManager::isPlayingAd = c.playingAd;
    m.OnApplicationPause(true);
    EXPECT_FLOAT_EQ(GlobalSettings::adCooldownTimer, c.after) << c.before << c.playingAd;
    EXPECT_EQ(sdk.Count("Pause"), 1);
    // The last row sets this static flag, so it is put back before the test ends.
    AdsManager::isPlayingAd = false;
  }
}

TEST_F(AdsTest, CooldownsCountDownEachFrameAndSayWhenTheyEnd) {
  Scripted();
  AdsManager& m = LoadManagerScene();
  GlobalSettings::adCooldownTimer = 0.05f;
  m.ResetRewardedHintTimer();
  EXPECT_FLOAT_EQ(GlobalSettings::rewardedHintCooldownTimer, 90.0f);
  EXPECT_FALSE(m.ShouldShowRewardedHintOption());
  // Four steps are enough to use up 0.05 seconds, and the message is logged when the timer runs
  // out.
  Step(4);
  EXPECT_LE(GlobalSettings::adCooldownTimer, 0.0f);
  EXPECT_TRUE(eng().log().Contains("Ad Cooldown finished"));
  // The timer is set close to its end to avoid stepping through the full 90 seconds.
  GlobalSettings::rewardedHintCooldownTimer = 0.01f;
  Step();
  EXPECT_TRUE(m.ShouldShowRewardedHintOption());
  EXPECT_TRUE(eng().log().Contains("Rewarded hint Cooldown finished"));
}

}  // namespace
