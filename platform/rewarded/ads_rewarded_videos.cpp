// Forwarding to the advert manager, subscribed while enabled.
#include "platform/rewarded/ads_rewarded_videos.h"

#include "engine/core/engine.h"
#include "platform/ads/ads_manager.h"

// Stands between the reward screens and the advert manager: requests go down through adsManager,
// and three of its events come back up through private handlers that raise this object's own
// events. The handlers are attached from OnEnable to OnDisable, with subscribed_ recording the
// manager that has them. Without a manager no video is available and there is no music.
bool AdsRewardedVideos::RewardedVideoAvailable() { return adsManager && adsManager->RewardedVideoAvailable(); }

void AdsRewardedVideos::ShowRewardedVideo() {
  if (adsManager)
    adsManager->ShowRewardedVideo();
  else
    engine::LogLine("Rewarded video requested in a scene without an advert manager");
}

void AdsRewardedVideos::HideBannerAd() { AdsManager::HideBannerAd(); }

engine::AudioSource* AdsRewardedVideos::SceneMusic() { return adsManager ? adsManager->musicInScene.get() : nullptr; }

void AdsRewardedVideos::OnEnable() {
  AdsManager* m = adsManager.get();
  // Enabling again with the same manager must not add the handlers twice, or one reward could be
  // raised twice.
  if (!m || m == subscribed_) return;
  m->onRewardedVideoAdRewardedEvent.Add(this, &AdsRewardedVideos::Rewarded);
  m->onRewardedVideoAdShowFailedEvent.Add(this, &AdsRewardedVideos::ShowFailed);
  m->onRewardedVideoAvailabilityChangedEvent.Add(this, &AdsRewardedVideos::AvailabilityChanged);
  subscribed_ = m;
}

void AdsRewardedVideos::OnDisable() {
  AdsManager* m = adsManager.get();
  // Handlers are removed only from the manager that received them; subscribed_ is compared here
  // and never dereferenced.
  if (!m || m != subscribed_) return;
  m->onRewardedVideoAdRewardedEvent.Remove(this, &AdsRewardedVideos::Rewarded);
  m->onRewardedVideoAdShowFailedEvent.Remove(this, &AdsRewardedVideos::ShowFailed);
  m->onRewardedVideoAvailabilityChangedEvent.Remove(this, &AdsRewardedVideos::AvailabilityChanged);
  subscribed_ = nullptr;
}
