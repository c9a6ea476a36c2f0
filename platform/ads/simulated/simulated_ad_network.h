// SimulatedAdNetwork: our local stand-in for an advert network. Loads fill after their delay with
// the configured fill rate, shows fail at the configured rate, and a shown advert is drawn by the
// engine as a full-screen card (AdvertView) that the player closes. Notices are queued and raised
// in a later frame on the main thread; every show ends with closed or show-failed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_network_config.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/simulated/advert_view.h"

class SimulatedAdNetwork : public AdsSdk {
 public:
  SimulatedAdNetwork() = default;
  // A network with these settings (tests); otherwise they are read from the configuration at Start.
  explicit SimulatedAdNetwork(AdNetworkConfig config) : config_(std::move(config)) {}

  void Start(const std::string& appKey, const std::vector<AdUnit>& units) override;
  bool IsRewardedVideoAvailable() override { return rewardedLoaded_; }
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() override { return interstitialLoaded_; }
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;
  void DeliverPendingNotices() override;

  // What the player sees, for tests and the window.
  bool advertShowing() const { return showing_ != Showing::None; }
  bool bannerVisible() const { return bannerVisible_ && bannerLoadedState_; }
  float secondsLeft() const { return secondsLeft_; }
  // Closes the advert on screen as its close button does.
  void CloseAdvert();

 private:
  enum class Showing { None, RewardedVideo, Interstitial };
  struct Pending {
    float due;   // network seconds
    long after;  // raised only in a frame after this one
    std::function<void()> raise;
  };

  void Queue(float delay, std::function<void()> raise);
  void LoadRewardedVideo();
  bool Rolls(float rate);
  void UpdateAdvert(float dt);
  void EndAdvert();
  void SetRewardedAvailable(bool available);
  long Frame() const;
  const AdNetworkConfig& Settings() const;  // defaults when the configuration is missing

  std::optional<AdNetworkConfig> config_;
  bool started_ = false;
  bool keyValid_ = false;
  float clock_ = 0.0f;
  long lastDeliveredFrame_ = -1;
  std::deque<Pending> pending_;

  bool rewardedLoaded_ = false, rewardedLoading_ = false;
  bool interstitialLoaded_ = false, interstitialLoading_ = false;
  bool bannerLoadedState_ = false, bannerLoading_ = false, bannerVisible_ = false;

  Showing showing_ = Showing::None;
  float secondsLeft_ = 0.0f;
  bool rewardEarned_ = false;
  AdvertView view_;
};
