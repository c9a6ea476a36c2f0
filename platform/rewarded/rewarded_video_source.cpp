// The music hand-back after a failed video, shared by every screen that offers one.
#include "platform/rewarded/rewarded_video_source.h"

#include "engine/audio/audio.h"

void ResumeMusicAfterFailedVideo(RewardedVideoSource* source, bool musicEnabled) {
  engine::AudioSource* music = source ? source->SceneMusic() : nullptr;
  if (!music || !musicEnabled) return;
  if (music->isPlaying())
    music->UnPause();
  else
    music->Play();
}
