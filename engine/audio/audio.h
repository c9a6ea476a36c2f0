// Audio clips, sources and the listener. Sources keep their own play state and position, so music
// positions advance even with no sound device; a device backend mirrors that state audibly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

class AudioClip {
 public:
  std::string name;
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved
  int lengthSamples() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return frequency ? static_cast<float>(lengthSamples()) / frequency : 0.0f; }
  std::uint32_t backendHandle = 0;
};

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> : PlainCopy<std::shared_ptr<AudioClip>> {
  static void Load(std::shared_ptr<AudioClip>& v, const Json& j, const LoadContext& c);
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void PlayDelayed(float seconds);  // a later Stop cancels it
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ || delay_ > 0.0f; }
  int timeSamples() const { return static_cast<int>(position_); }
  void SetTimeSamples(int samples);
  float time() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Advanced by the engine's audio step.
  void Advance(float dt);

  // Backend mirror state.
  std::uint32_t voice = 0;
  std::uint64_t playSerial = 0;  // bumped on every (re)start so the backend restarts its voice
  bool paused() const { return paused_; }
  bool playing() const { return playing_; }
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volume;
  };
  std::vector<OneShot> pendingOneShots;

 private:
  double position_ = 0.0;
  float delay_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
};

// The device side of sound. The null device plays nothing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Step(Scene& scene, bool listenerPaused, float listenerVolume) = 0;
  virtual void SourceGone(AudioSource&) {}
};

// Plays nothing; sources still advance with game time.
std::unique_ptr<AudioDevice> MakeNullAudioDevice();

}  // namespace engine
