// Rewarded videos through the advert manager. Until it offers rewarded videos, none is ever ready
// and a request fails on the next frame, as a failed show would.
#include "platform/rewarded/ads_rewarded_videos.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "platform/ads/ads_manager.h"

bool AdsRewardedVideos::RewardedVideoAvailable() { return false; }

void AdsRewardedVideos::ShowRewardedVideo() {
  if (engine::AudioSource* music = musicInScene.get()) music->Pause();
  engine::LogLine("Rewarded video requested; no advert service offers one");
  Invoke(0.0f, [this] { onRewardedVideoAdShowFailedEvent.Invoke("No advert service"); });
}

void AdsRewardedVideos::HideBannerAd() { AdsManager::HideBannerAd(); }
