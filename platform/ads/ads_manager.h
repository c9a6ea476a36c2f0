// AdsManager: the scene component between the game and the advert SDK. It starts the SDK once per
// process, offers rewarded videos, interstitials and the banner, turns a rewarded video's two
// notices into one reward event, counts the two advert cooldowns down and republishes the SDK's
// notices as its own events.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "platform/ads/ads_sdk.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine

class AdsManager : public engine::Component {
 public:
  engine::Event<> onRewardedVideoDone;  // declared for subscribers; never raised
  engine::Event<> onRewardedVideoAdRewardedEvent;
  engine::Event<> onRewardedVideoAdClosedEvent;
  engine::Event<std::string> onRewardedVideoAdShowFailedEvent;
  engine::Event<bool> onRewardedVideoAvailabilityChangedEvent;
  engine::Event<> onInterstitialAdFailEvent;
  engine::Event<> onInterstitialAdClosedEvent;
  engine::Event<> onInterstitialAdClickedEvent;
  engine::Event<> onInterstitialAdOpenedEvent;
  engine::Event<> onInterstitialAdShowSucceeded;
  // Set in the scene, may be empty: paused while a rewarded video plays.
  engine::Ref<engine::AudioSource> musicInScene;

  // Process-wide flags.
  static inline bool isPlayingAd = false;
  static inline bool bannerLoaded = false;
  static inline bool hasInitialised = false;
  static inline bool videoClosed = false;
  static inline bool rewardConfirmed = false;

  static constexpr float adCooldownDelay = 120.0f;
  static constexpr float adColdStartDelay = 100.0f;
  static constexpr float adWarmBootMinDelay = 70.0f;
  static constexpr float rewardedHintPrizeDelay = 90.0f;

  void Initialise();
  void ShowRewardedVideo();
  bool RewardedVideoAvailable();
  bool InterstitialAvailable();
  void ShowInterstitial();
  bool ShouldShowRewardedHintOption() const;
  void ResetRewardedHintTimer();
  static void ShowBannerAd();
  static void HideBannerAd();
  void ManuallyTriggerReward();
  static bool HasInitialised() { return hasInitialised; }
  static bool HasBannerLoaded() { return bannerLoaded; }

  // Clears the process-wide flags (each test starts a fresh process state).
  static void ResetForTests();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // SDK notice handlers.
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdRewardedEvent(AdsSdkPlacement placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(AdsSdkError error);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(AdsSdkError error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(AdsSdkError error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(AdsSdkError error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

 private:
  void ResumeMusic();
  void GrantReward();
  AdsSdk* subscribed_ = nullptr;
  int subscribedGeneration_ = -1;
};

void RegisterAdsManagerComponent(engine::ComponentRegistry& registry);
