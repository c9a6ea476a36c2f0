// Audio source state (play, delay, pause, position) and the null device.
#include "engine/audio/audio.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/backend.h"
#include "engine/core/engine.h"

namespace engine {

// Keeps each source's play state and moves its position forward by game time, even when no sound
// is heard. Play, PlayDelayed, Stop and Pause only set state; the device's Step then calls
// Advance, which counts down a delay, moves the position and handles the clip's end. A changed
// playSerial marks a start or a jump for a device that mirrors the state.
void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = clip != nullptr;
  paused_ = false;
  delay_ = 0.0f;
  position_ = 0.0;
  ++playSerial;
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0.0f) {
    Play();
    return;
  }
  // playing_ stays false during the delay, yet isPlaying() already answers true through delay_.
  playing_ = false;
  paused_ = false;
  delay_ = seconds;
  position_ = 0.0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (oneShot) pendingOneShots.push_back({oneShot, volumeScale});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  position_ = 0.0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTimeSamples(int samples) {
  position_ = samples < 0 ? 0 : samples;
  if (clip && clip->lengthSamples() > 0 && position_ >= clip->lengthSamples())
    position_ = std::fmod(position_, static_cast<double>(clip->lengthSamples()));
  ++playSerial;
}

float AudioSource::time() const { return clip && clip->frequency ? static_cast<float>(position_ / clip->frequency) : 0.0f; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (Engine::Exists())
    if (AudioDevice* d = Engine::Get().audioDevice()) d->SourceGone(*this);
}

void AudioSource::Advance(float dt) {
  if (delay_ > 0.0f) {
    delay_ -= dt;
    // Time past the delay is dropped: with a delay of 0.1 s and steps of 0.04 s, the third call
    // starts the clip at position 0.
    if (delay_ <= 0.0f) {
      delay_ = 0.0f;
      Play();
    }
    return;
  }
  if (!playing_ || paused_ || !clip) return;
  // The position counts samples per channel: half a second at 44100 Hz and pitch 2 adds 44100.
  position_ += static_cast<double>(dt) * clip->frequency * pitch;
  double len = clip->lengthSamples();
  if (len <= 0) {
    playing_ = false;
    return;
  }
  if (position_ >= len) {
    if (loop) {
      // The overshoot is kept, so in a 1000-sample clip 1030 becomes 30; playSerial stays as it
      // is, because a loop is no restart.
      position_ = std::fmod(position_, len);
    } else {
      playing_ = false;
      position_ = 0.0;
    }
  }
}

void FieldTraits<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& v, const Json& j, const LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  std::string name;
  LoadString(name, j, c);
  v = Engine::Get().assets().LoadClip(name);
  if (!v) c.Fail("no sound '" + name + "'");
}

namespace {

// Advances every source by game time; no sound is made.
class NullAudioDevice : public AudioDevice {
 public:
  void Step(Scene& scene, bool listenerPaused, float) override {
    float dt = Engine::Get().time().deltaTime;
    for (AudioSource* s : scene.audioSources()) {
      if (!s->gameObject().activeInHierarchy() || s->gameObject().isDestroyed()) continue;
      // This device plays no one-shots, so they would pile up; they are cleared even while the
      // listener is paused.
      s->pendingOneShots.clear();
      if (!listenerPaused) s->Advance(dt);
    }
  }
};

}  // namespace

std::unique_ptr<AudioDevice> HeadlessBackend::CreateAudioDevice(Engine&) { return std::make_unique<NullAudioDevice>(); }

std::unique_ptr<AudioDevice> MakeNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace engine
