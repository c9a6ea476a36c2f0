// The scene's rewarded videos as the advert manager offers them.
#pragma once

#include "platform/rewarded/rewarded_video_source.h"

namespace engine {
class AudioSource;
}

class AdsRewardedVideos : public RewardedVideoSource {
 public:
  engine::Ref<engine::AudioSource> musicInScene;  // set in the scene; may be absent

  bool RewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void HideBannerAd() override;
  engine::AudioSource* SceneMusic() override { return musicInScene.get(); }
};
