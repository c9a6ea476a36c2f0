// AdsSdk: what the game asks of an advertising mediation SDK (start, readiness, load and show
// requests, the banner, pause notices) and the notices it sends back. One process-wide agent
// serves every scene; the SDK never raises a notice inside a call, only from DeliverPendingNotices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Smart };
enum class BannerPosition { Bottom };

// What went wrong with a load or a show.
struct AdsSdkError {
  int code = 0;
  std::string description;
};

// The placement a reward belongs to (the game does not read it).
struct AdsSdkPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

// The SDK's notices; subscribers add and remove their handlers directly.
struct AdsSdkNotices {
  engine::Event<bool> rewardedVideoAvailabilityChanged;
  engine::Event<AdsSdkPlacement> rewardedVideoRewarded;
  engine::Event<> rewardedVideoClosed;
  engine::Event<AdsSdkError> rewardedVideoShowFailed;
  engine::Event<> interstitialReady;
  engine::Event<AdsSdkError> interstitialLoadFailed;
  engine::Event<> interstitialShowSucceeded;
  engine::Event<AdsSdkError> interstitialShowFailed;
  engine::Event<> interstitialClicked;
  engine::Event<> interstitialOpened;
  engine::Event<> interstitialClosed;
  engine::Event<> bannerLoaded;
  engine::Event<AdsSdkError> bannerLoadFailed;
  engine::Event<> bannerClicked;
  engine::Event<> bannerScreenPresented;
  engine::Event<> bannerScreenDismissed;
  engine::Event<> bannerLeftApplication;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  virtual void Start(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // Runs the SDK's share of the frame on the main thread: raises the notices that have come due.
  // The advert manager of the current scene calls it once per frame.
  virtual void DeliverPendingNotices() = 0;

  AdsSdkNotices notices;

  // The shared agent: the simulated advert network unless another SDK was installed.
  static AdsSdk& Agent();
  // Replaces the shared agent (tests install a scripted one); returns the one it replaces.
  static std::unique_ptr<AdsSdk> Install(std::unique_ptr<AdsSdk> sdk);
  // Counts installs, so a subscriber can tell whether the agent it subscribed to is still there.
  static int Generation();
};
