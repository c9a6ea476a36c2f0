// The advert manager: SDK start, show requests, the reward handshake, cooldowns and notices.
#include "platform/ads/ads_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "levels/global_settings.h"
#include "platform/ads/ad_network_config.h"

namespace {

// Sits between the game and the advert SDK: requests go out through the agent, and notices come
// back to handlers that update flags and cooldowns and raise the manager's own events. This
// template pairs each SDK notice with its handler, and OnEnable and OnDisable both walk it, so a
// pair added here is subscribed and unsubscribed alike. Update has to run for pending notices to
// be delivered and for the timers to fall. The flags are static and the timers live in
// GlobalSettings, so both are shared by all instances.
template <class Fn>
void ForEachSubscription(AdsSdkNotices& n, AdsManager* m, Fn&& fn) {
  fn(n.rewardedVideoAvailabilityChanged, &AdsManager::RewardedVideoAvailabilityChangedEvent);
  fn(n.rewardedVideoRewarded, &AdsManager::RewardedVideoAdRewardedEvent);
  fn(n.rewardedVideoClosed, &AdsManager::RewardedVideoAdClosedEvent);
  fn(n.rewardedVideoShowFailed, &AdsManager::RewardedVideoAdShowFailedEvent);
  fn(n.interstitialReady, &AdsManager::InterstitialAdReadyEvent);
  fn(n.interstitialLoadFailed, &AdsManager::InterstitialAdLoadFailedEvent);
  fn(n.interstitialShowSucceeded, &AdsManager::InterstitialAdShowSucceededEvent);
  fn(n.interstitialShowFailed, &AdsManager::InterstitialAdShowFailedEvent);
  fn(n.interstitialClicked, &AdsManager::InterstitialAdClickedEvent);
  fn(n.interstitialOpened, &AdsManager::InterstitialAdOpenedEvent);
  fn(n.interstitialClosed, &AdsManager::InterstitialAdClosedEvent);
  fn(n.bannerLoaded, &AdsManager::BannerAdLoadedEvent);
  fn(n.bannerLoadFailed, &AdsManager::BannerAdLoadFailedEvent);
  fn(n.bannerClicked, &AdsManager::BannerAdClickedEvent);
  fn(n.bannerScreenPresented, &AdsManager::BannerAdScreenPresentedEvent);
  fn(n.bannerScreenDismissed, &AdsManager::BannerAdScreenDismissedEvent);
  fn(n.bannerLeftApplication, &AdsManager::BannerAdLeftApplicationEvent);
  (void)m;
}

}  // namespace

// The cooldown timers are not reset here, as they belong to GlobalSettings.
void AdsManager::ResetForTests() {
  isPlayingAd = bannerLoaded = hasInitialised = videoClosed = rewardConfirmed = false;
}

void AdsManager::Start() { Initialise(); }

void AdsManager::Initialise() {
  // The flag is static, so a manager in a later scene does not start the SDK again.
  if (hasInitialised) return;
  // The key lives in the configuration; without one the SDK is still started and simply never fills.
  auto config = LoadAdNetworkConfig();
  AdsSdk::Agent().Start(config ? config->appKey : std::string(),
                        {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
  hasInitialised = true;
}

void AdsManager::OnEnable() {
  subscribed_ = &AdsSdk::Agent();
  // The generation tells OnDisable whether this agent is still the current one without following a
  // pointer that may no longer be valid.
  subscribedGeneration_ = AdsSdk::Generation();
  ForEachSubscription(subscribed_->notices, this, [this](auto& event, auto handler) { event.Add(this, handler); });
}

void AdsManager::OnDisable() {
  // An agent replaced since (tests install their own) took its subscriptions with it.
  if (!subscribed_ || subscribedGeneration_ != AdsSdk::Generation()) {
    subscribed_ = nullptr;
    return;
  }
  ForEachSubscription(subscribed_->notices, this, [this](auto& event, auto handler) { event.Remove(this, handler); });
  subscribed_ = nullptr;
}

void AdsManager::Update() {
  // Delivered before the countdown, so a cooldown that a handler sets in this call already loses
  // this frame's time.
  AdsSdk::Agent().DeliverPendingNotices();
  const float dt = engine::Engine::Get().time().deltaTime;
  // The guard makes the log line appear once per cooldown. The timer may stop slightly below zero
  // (0.010 - 0.016 = -0.006), which is why readers test for <= 0.
  if (GlobalSettings::adCooldownTimer > 0.0f) {
    GlobalSettings::adCooldownTimer -= dt;
    if (GlobalSettings::adCooldownTimer <= 0.0f) engine::LogLine("Ad Cooldown finished");
  }
  if (GlobalSettings::rewardedHintCooldownTimer > 0.0f) {
    GlobalSettings::rewardedHintCooldownTimer -= dt;
    if (GlobalSettings::rewardedHintCooldownTimer <= 0.0f) engine::LogLine("Rewarded hint Cooldown finished");
  }
}

void AdsManager::OnApplicationPause(bool paused) {
  if (GlobalSettings::AdsDisabled()) return;
  AdsSdk::Agent().OnApplicationPause(paused);
  // After a trip out of the game no interstitial greets the player at once, unless the trip was
  // the advert itself.
  if (!isPlayingAd) GlobalSettings::adCooldownTimer = std::max(GlobalSettings::adCooldownTimer, adWarmBootMinDelay);
}

// ---------------------------------------------------------------- requests

void AdsManager::ShowRewardedVideo() {
  if (engine::AudioSource* music = musicInScene.get()) music->Pause();
  // Both halves of the handshake are cleared before the show; a flag left from an earlier video
  // would otherwise pair with this one's first notice and grant the reward too early.
  videoClosed = false;
  rewardConfirmed = false;
  isPlayingAd = true;
  GlobalSettings::adCooldownTimer = adCooldownDelay;
  AdsSdk::Agent().ShowRewardedVideo();
}

bool AdsManager::RewardedVideoAvailable() { return AdsSdk::Agent().IsRewardedVideoAvailable(); }

// Asking has a side effect: when nothing is ready, a load is requested, so a later call may
// succeed. An advert that is ready but still cooling down gives false without a new load.
bool AdsManager::InterstitialAvailable() {
  AdsSdk& sdk = AdsSdk::Agent();
  if (sdk.IsInterstitialReady()) return GlobalSettings::adCooldownTimer <= 0.0f;
  sdk.LoadInterstitial();
  return false;
}

// The cooldown is not checked here; InterstitialAvailable is the call that does so.
void AdsManager::ShowInterstitial() {
  if (GlobalSettings::AdsDisabled()) return;
  engine::LogLine("************ Attempting to show interstitial ad ************* ");
  AdsSdk& sdk = AdsSdk::Agent();
  if (sdk.IsInterstitialReady()) {
    // The 120 seconds run from the request, and closing the interstitial does not restart them.
    GlobalSettings::adCooldownTimer = adCooldownDelay;
    isPlayingAd = true;
    sdk.ShowInterstitial();
  } else {
    sdk.LoadInterstitial();
  }
}

bool AdsManager::ShouldShowRewardedHintOption() const { return GlobalSettings::rewardedHintCooldownTimer <= 0.0f; }

// Hides the rewarded hint option for 90 seconds, until Update has counted the timer down.
void AdsManager::ResetRewardedHintTimer() { GlobalSettings::rewardedHintCooldownTimer = rewardedHintPrizeDelay; }

void AdsManager::ShowBannerAd() {
  engine::LogLine("Attempting to show banner");
  if (GlobalSettings::AdsDisabled()) return;
  // Until a load notice has set bannerLoaded, a call requests a load instead of displaying.
  if (bannerLoaded)
    AdsSdk::Agent().DisplayBanner();
  else
    AdsSdk::Agent().LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
}

void AdsManager::HideBannerAd() {
  engine::LogLine("Banner hidden");
  AdsSdk::Agent().HideBanner();
}

// Raises the reward event alone, leaving the handshake flags and cooldowns as they are.
void AdsManager::ManuallyTriggerReward() { onRewardedVideoAdRewardedEvent(); }

// ---------------------------------------------------------------- rewarded video notices

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  onRewardedVideoAvailabilityChangedEvent(available);
}

// Reached once both notices of a video are in, whichever came last. The flags are cleared before
// the event, so each matched pair gives one reward and a subscriber that starts another video does
// not have its state overwritten afterwards.
void AdsManager::GrantReward() {
  rewardConfirmed = false;
  videoClosed = false;
  onRewardedVideoAdRewardedEvent();
}

void AdsManager::RewardedVideoAdRewardedEvent(AdsSdkPlacement /*placement*/) {
  engine::LogLine("****** AdsManager ****** - RewardedVideoAdRewardedEvent");
  isPlayingAd = false;
  GlobalSettings::adCooldownTimer = adCooldownDelay;
  engine::LogLine("CHECKING Rewarded Event here");
  // If the close came first, this notice completes the pair and grants now; otherwise it is
  // remembered until RewardedVideoAdClosedEvent.
  if (videoClosed)
    GrantReward();
  else
    rewardConfirmed = true;
}

void AdsManager::RewardedVideoAdClosedEvent() {
  GlobalSettings::adCooldownTimer = adCooldownDelay;
  isPlayingAd = false;
  ResumeMusic();
  videoClosed = true;
  // With the reward notice already in, subscribers hear the reward before the close. In the other
  // order they hear the close first, and a video closed without a reward notice grants nothing.
  if (rewardConfirmed) GrantReward();
  onRewardedVideoAdClosedEvent();
}

void AdsManager::RewardedVideoAdShowFailedEvent(AdsSdkError error) {
  isPlayingAd = false;
  // Drops any half-finished handshake, so the failed show cannot contribute to a later reward.
  rewardConfirmed = false;
  videoClosed = false;
  // The video never played: the music paused for it comes back.
  ResumeMusic();
  onRewardedVideoAdShowFailedEvent(error.description);
}

void AdsManager::ResumeMusic() {
  engine::AudioSource* music = musicInScene.get();
  // The scene may have no music source, and a player who has switched music off must not hear it
  // start after a video.
  if (!music || !GlobalSettings::MusicEnabled()) return;
  if (music->isPlaying())
    music->UnPause();
  else
    music->Play();
}

// ---------------------------------------------------------------- interstitial notices

void AdsManager::InterstitialAdReadyEvent() {}

void AdsManager::InterstitialAdLoadFailedEvent(AdsSdkError error) {
  isPlayingAd = false;
  engine::LogLine("Interstitial Load Failed: " + error.description);
}

void AdsManager::InterstitialAdShowSucceededEvent() {
  isPlayingAd = true;
  onInterstitialAdShowSucceeded();
}

void AdsManager::InterstitialAdShowFailedEvent(AdsSdkError error) {
  isPlayingAd = false;
  engine::LogLine("Interstitial Show Failed: " + error.description);
  onInterstitialAdFailEvent();
}

void AdsManager::InterstitialAdClickedEvent() { onInterstitialAdClickedEvent(); }

void AdsManager::InterstitialAdOpenedEvent() { onInterstitialAdOpenedEvent(); }

void AdsManager::InterstitialAdClosedEvent() {
  isPlayingAd = false;
  // The next interstitial is requested before subscribers are told, so the load is already under
  // way when their code runs.
  AdsSdk::Agent().LoadInterstitial();
  onInterstitialAdClosedEvent();
}

// ---------------------------------------------------------------- banner notices

void AdsManager::BannerAdLoadedEvent() {
  engine::LogLine("Banner Ad Loaded");
  bannerLoaded = true;
}

void AdsManager::BannerAdLoadFailedEvent(AdsSdkError error) {
  engine::LogLine("Banner Ad Failed to Load : " + error.description);
  // Makes the next ShowBannerAd request a load again.
  bannerLoaded = false;
}

void AdsManager::BannerAdClickedEvent() { engine::LogLine("Banner Ad Clicked"); }
void AdsManager::BannerAdScreenPresentedEvent() { engine::LogLine("Banner Ad Successfully shown"); }
void AdsManager::BannerAdScreenDismissedEvent() { engine::LogLine("Banner Ad Dismissed"); }
void AdsManager::BannerAdLeftApplicationEvent() { engine::LogLine("Banner left application"); }

void RegisterAdsManagerComponent(engine::ComponentRegistry& registry) {
  // Exposes musicInScene by name so that the scene can set it; the delays are compile-time
  // constants and are not registered.
  registry.Register<AdsManager>("AdsManager").Field("musicInScene", &AdsManager::musicInScene);
}
