// The scene's rewarded videos as its advert manager offers them: requests go to the manager, its
// reward, show-failed and availability events come back out as this source's.
#pragma once

#include <string>

#include "platform/rewarded/rewarded_video_source.h"

class AdsManager;

class AdsRewardedVideos : public RewardedVideoSource {
 public:
  engine::Ref<AdsManager> adsManager;  // set in the scene

  bool RewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void HideBannerAd() override;
  engine::AudioSource* SceneMusic() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rewarded() { onRewardedVideoAdRewardedEvent.Invoke(); }
  void ShowFailed(std::string error) { onRewardedVideoAdShowFailedEvent.Invoke(error); }
  void AvailabilityChanged(bool available) { onRewardedVideoAvailabilityChangedEvent.Invoke(available); }
  AdsManager* subscribed_ = nullptr;
};
