// Where a screen's rewarded videos come from: the scene's advert manager, seen through the few
// operations and events the reward screens use. Scenes hold one source; tests script their own.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class RewardedVideoSource : public engine::Component {
 public:
  // Raised once per video whose reward is due.
  engine::Event<> onRewardedVideoAdRewardedEvent;
  // A rewarded video failed to show (the advert service's error text).
  engine::Event<std::string> onRewardedVideoAdShowFailedEvent;
  engine::Event<bool> onRewardedVideoAvailabilityChangedEvent;

  virtual bool RewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void HideBannerAd() = 0;
  // The scene's music, paused while a video plays; may be absent.
  virtual engine::AudioSource* SceneMusic() = 0;
};

// After a video that failed to show, the scene's music plays on (un-paused, or started again when
// it had stopped), unless music is switched off.
void ResumeMusicAfterFailedVideo(RewardedVideoSource* source, bool musicEnabled);
