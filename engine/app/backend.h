// What the run loop needs of a front end: events in, frames out. Headless and window backends.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class AudioDevice;

class Backend {
 public:
  virtual ~Backend() = default;
  // Feeds this frame's pointer and key events into engine.input() (after Input::BeginFrame) and
  // handles window events (resize: SetScreenSize; focus: SetApplicationPaused; close: Quit).
  virtual void PollEvents(Engine& engine) = 0;
  // Seconds since the previous frame (the headless backend always answers 1/60).
  virtual float NextFrameDelta(Engine& engine) = 0;
  // Draws the active scene.
  virtual void Render(Engine& engine) = 0;
  // Asks that the next rendered frame stay readable for Screenshot.
  virtual void KeepNextFrame() {}
  // Writes the last rendered frame as PNG; false when there is nothing to write.
  virtual bool Screenshot(Engine& engine, const std::string& path) = 0;
  // The sound device for this backend (null device when none).
  virtual std::unique_ptr<AudioDevice> CreateAudioDevice(Engine& engine) = 0;
};

class HeadlessBackend : public Backend {
 public:
  void PollEvents(Engine&) override {}
  float NextFrameDelta(Engine&) override { return 1.0f / 60.0f; }
  void Render(Engine&) override {}
  bool Screenshot(Engine&, const std::string&) override { return false; }
  std::unique_ptr<AudioDevice> CreateAudioDevice(Engine& engine) override;
};

// Provided by engine_sdl when it is linked; the app asks for it when not --headless.
using BackendFactory = std::unique_ptr<Backend> (*)(Engine& engine, int width, int height);

}  // namespace engine
