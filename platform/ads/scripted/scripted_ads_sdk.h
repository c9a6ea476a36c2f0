// ScriptedAdsSdk: the advert SDK for tests. It records every request, answers readiness from two
// settable flags and raises exactly the notices a test queues, in their order, at the next frame.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

class ScriptedAdsSdk : public AdsSdk {
 public:
  enum class Notice {
    RewardedAvailable,
    RewardedUnavailable,
    Rewarded,
    RewardedClosed,
    RewardedShowFailed,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    BannerLoaded,
    BannerLoadFailed,
  };

  bool rewardedVideoAvailable = false;
  bool interstitialReady = false;
  std::vector<std::string> calls;  // "Start KEY", "ShowRewardedVideo", "LoadInterstitial", ...

  // Queues notices for the next DeliverPendingNotices (one frame of the scene).
  void Queue(std::vector<Notice> notices);
  // Raises one notice now.
  void Raise(Notice notice);
  int Count(const std::string& call) const;

  void Start(const std::string& appKey, const std::vector<AdUnit>& units) override;
  bool IsRewardedVideoAvailable() override { return rewardedVideoAvailable; }
  void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void ShowInterstitial() override;
  void LoadBanner(BannerSize, BannerPosition) override { calls.push_back("LoadBanner"); }
  void DisplayBanner() override { calls.push_back("DisplayBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }
  void DeliverPendingNotices() override;

 private:
  std::deque<Notice> queued_;
};
