// OpenAL voices mirroring the engine's audio sources.
#include "engine/sdl/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

// Opens the default device and makes its context current, which the al calls in the other methods
// rely on. A context or device already made is given back before a failure returns null.
std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no output device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the device gave no context";
    return nullptr;
  }
  auto d = std::make_unique<OpenAlDevice>();
  d->device_ = device;
  d->context_ = context;
  return d;
}

// Order matters: sources go before buffers, since a buffer still attached to a source cannot be
// deleted, and the context stops being current before it is destroyed and its device closed.
OpenAlDevice::~OpenAlDevice() {
  for (auto& [s, v] : voices_) Release(v);
  for (unsigned id : oneShots_) alDeleteSources(1, &id);
  for (auto& [c, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(context_);
  if (device_) alcCloseDevice(device_);
}

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  Buffer& b = buffers_[clip.get()];
  // The key is a bare address, which a new clip can take over after the old one dies; the weak
  // pointer tells them apart, and the stale buffer is then replaced.
  if (b.id && b.clip.lock() == clip) return b.id;
  if (b.id) alDeleteBuffers(1, &b.id);
  b.clip = clip;
  alGenBuffers(1, &b.id);
  // 16-bit PCM, mono or stereo (more channels are folded to mono).
  const int ch = std::max(1, clip->channels);
  const int outCh = ch == 2 ? 2 : 1;
  // Leftover samples that do not fill a frame are dropped: 5 stereo samples make 2 frames.
  const std::size_t frames = clip->samples.size() / static_cast<std::size_t>(ch);
  std::vector<std::int16_t> pcm(frames * outCh);
  for (std::size_t f = 0; f < frames; ++f) {
    if (outCh == 2) {
      for (int c = 0; c < 2; ++c)
        pcm[f * 2 + c] = static_cast<std::int16_t>(std::clamp(clip->samples[f * 2 + c], -1.0f, 1.0f) * 32767.0f);
    } else {
      float sum = 0.0f;
      for (int c = 0; c < ch; ++c) sum += clip->samples[f * ch + c];
      // Averaging keeps the fold in range: channels 0.5, 0.5, 0 and 0 give 0.25, stored as 8191.
      // The clamp comes before the cast because a value past 1.0 would not fit 16 bits.
      pcm[f] = static_cast<std::int16_t>(std::clamp(sum / ch, -1.0f, 1.0f) * 32767.0f);
    }
  }
  alBufferData(b.id, outCh == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), std::max(1, clip->frequency));
  return b.id;
}

void OpenAlDevice::Release(Voice& v) {
  if (v.source) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  v = Voice{};
}

void OpenAlDevice::Mirror(AudioSource& s, Voice& v, bool listenerPaused) {
  if (!v.source) {
    alGenSources(1, &v.source);
    // The voice sits at the listener's own position, so distance does not change its loudness.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
  }
  // Mute only zeroes the gain, so the voice keeps moving through the clip.
  alSourcef(v.source, AL_GAIN, s.mute ? 0.0f : std::max(0.0f, s.volume));
  alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
  alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (!s.playing() || !s.clip) {
    if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(v.source);
    v.serial = s.playSerial;
    return;
  }
  if (v.serial != s.playSerial) {
    // A (re)start, or a new play position: the voice starts where the source says it is.
    v.serial = s.playSerial;
    // OpenAL refuses a new buffer on a playing or paused source, so the stop comes first; the
    // offset then needs the buffer attached.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(s.clip)));
    alSourcei(v.source, AL_SAMPLE_OFFSET, std::max(0, s.timeSamples()));
    if (!s.paused() && !listenerPaused) alSourcePlay(v.source);
    return;
  }
  // The state is checked because alSourcePlay on a voice already playing would start it over.
  const bool hold = s.paused() || listenerPaused;
  if (hold && state == AL_PLAYING) alSourcePause(v.source);
  if (!hold && state == AL_PAUSED) alSourcePlay(v.source);
  // A voice whose first start fell under a pause has never played and is still AL_INITIAL; it
  // begins now, at the source's present position.
  if (!hold && state == AL_INITIAL) {
    alSourcei(v.source, AL_SAMPLE_OFFSET, std::max(0, s.timeSamples()));
    alSourcePlay(v.source);
  }
}

void OpenAlDevice::Step(Scene& scene, bool listenerPaused, float listenerVolume) {
  const float dt = Engine::Get().time().deltaTime;
  alListenerf(AL_GAIN, std::clamp(listenerVolume, 0.0f, 1.0f));
  // Voices still unmarked after the loop below belong to sources it skipped or did not meet, and
  // are released.
  for (auto& [s, v] : voices_) v.seen = false;
  for (AudioSource* s : scene.audioSources()) {
    if (!s->gameObject().activeInHierarchy() || s->gameObject().isDestroyed()) continue;
    // Advancing first lets Mirror see this step's state; while the listener is paused the source
    // does not advance either.
    if (!listenerPaused) s->Advance(dt);
    Voice& v = voices_[s];
    v.seen = true;
    Mirror(*s, v, listenerPaused);
    for (const AudioSource::OneShot& shot : s->pendingOneShots) {
      // The list is emptied after this loop, so a shot skipped here is lost, not delayed.
      if (!shot.clip || s->mute || listenerPaused) continue;
      unsigned id = 0;
      for (unsigned candidate : oneShots_) {
        ALint st = AL_STOPPED;
        alGetSourcei(candidate, AL_SOURCE_STATE, &st);
        if (st == AL_STOPPED || st == AL_INITIAL) {
          id = candidate;
          break;
        }
      }
      if (!id && oneShots_.size() < 16) {
        alGenSources(1, &id);
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        oneShots_.push_back(id);
      }
      if (!id) continue;  // every one-shot voice is busy: this one is dropped
      alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferFor(shot.clip)));
      // Set once at the start: volume 0.5 and shot volume 0.8 give 0.4, and later changes to the
      // source do not reach this shot.
      alSourcef(id, AL_GAIN, std::max(0.0f, s->volume * shot.volume));
      alSourcef(id, AL_PITCH, std::clamp(s->pitch, 0.01f, 8.0f));
      alSourcePlay(id);
    }
    s->pendingOneShots.clear();
  }
  // Sources that left the scene (destroyed, or on an inactive object) fall silent.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // One-shots are not mirrored, so they are paused or resumed only on the step where the
  // listener's state changes.
  if (listenerPaused != listenerPaused_) {
    for (unsigned id : oneShots_) {
      ALint st = AL_STOPPED;
      alGetSourcei(id, AL_SOURCE_STATE, &st);
      if (listenerPaused && st == AL_PLAYING) alSourcePause(id);
      if (!listenerPaused && st == AL_PAUSED) alSourcePlay(id);
    }
    listenerPaused_ = listenerPaused;
  }
  // Every 300th step drops the buffers whose clip no longer exists.
  if (++steps_ % 300 == 0) {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        // Detach it from finished one-shots first: a buffer still attached cannot be deleted.
        for (unsigned id : oneShots_) {
          ALint buffer = 0;
          alGetSourcei(id, AL_BUFFER, &buffer);
          if (static_cast<unsigned>(buffer) == it->second.id) {
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
          }
        }
        alDeleteBuffers(1, &it->second.id);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Voices are keyed by address, so the entry has to go before another source can be created at the
// same place; the sound stops at once.
void OpenAlDevice::SourceGone(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

// The offset is OpenAL's own playing position and can differ from the source's timeSamples.
int OpenAlDevice::VoiceSampleOffset(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (it == voices_.end() || !it->second.source) return -1;
  ALint offset = 0;
  alGetSourcei(it->second.source, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

std::unique_ptr<AudioDevice> OpenSoundDevice(Engine& engine) {
  std::string error;
  if (auto device = OpenAlDevice::Open(error)) return device;
  engine.log().Line("Audio: " + error + "; sound is silent");
  return MakeNullAudioDevice();
}

int OpenAlDevice::playingVoices() const {
  int n = 0;
  auto count = [&](unsigned id) {
    ALint st = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &st);
    n += st == AL_PLAYING;
  };
  for (const auto& [s, v] : voices_)
    if (v.source) count(v.source);
  for (unsigned id : oneShots_) count(id);
  return n;
}

}  // namespace engine
