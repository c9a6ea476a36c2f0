// Sound through OpenAL Soft: each playing AudioSource gets a voice that mirrors its state
// (clip, position, loop, volume, pitch, pause); one-shots play on a small pool of voices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class Engine;

class OpenAlDevice : public AudioDevice {
 public:
  // Null (with the reason) when no output device opens.
  static std::unique_ptr<OpenAlDevice> Open(std::string& error);
  OpenAlDevice() = default;
  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  void Step(Scene& scene, bool listenerPaused, float listenerVolume) override;
  void SourceGone(AudioSource& source) override;

  // For tests: voices now sounding (not paused or stopped), and where a source's voice plays.
  int playingVoices() const;
  int VoiceSampleOffset(const AudioSource& source) const;  // -1 without a voice

 private:
  struct Voice {
    unsigned source = 0;
    std::uint64_t serial = 0;
    bool seen = false;
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned id = 0;
  };
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  void Mirror(AudioSource& s, Voice& v, bool listenerPaused);
  void Release(Voice& v);

  ALCdevice_struct* device_ = nullptr;    // ALCdevice
  ALCcontext_struct* context_ = nullptr;  // ALCcontext
  std::unordered_map<const AudioSource*, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> oneShots_;
  bool listenerPaused_ = false;
  int steps_ = 0;
};

// The OpenAL device, or (with one log line) the silent device under which sources still advance.
std::unique_ptr<AudioDevice> OpenSoundDevice(Engine& engine);

}  // namespace engine
