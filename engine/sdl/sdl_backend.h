// The window backend: an SDL2 window with an OpenGL context, mouse and keys as the game's input,
// frame pacing, the GL renderer and OpenAL sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/backend.h"
#include "engine/sdl/controller_rumble.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/window_backend.h"

struct SDL_Window;

namespace engine {

class SdlBackend : public Backend {
 public:
  // Opens a resizable window of width x height pixels; null (with the reason) when there is no
  // display or no OpenGL 3.3 context.
  static std::unique_ptr<SdlBackend> Open(Engine& engine, int width, int height, std::string& error);
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(Engine& engine) override;
  float NextFrameDelta(Engine& engine) override;
  void Render(Engine& engine) override;
  void KeepNextFrame() override;
  bool Screenshot(Engine& engine, const std::string& path) override;
  std::unique_ptr<AudioDevice> CreateAudioDevice(Engine& engine) override;

  GlRenderer& renderer() { return *renderer_; }
  SDL_Window* window() const { return window_; }
  void MakeCurrent();  // after another GL context was used
  // Frame pacing to the target frame rate (on by default; benchmarks switch it off).
  void SetPacing(bool on) { pacing_ = on; }

 private:
  void FollowWindowSize(Engine& engine);
  glm::vec2 ToScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<ControllerRumble> rumble_;
  Engine* engine_ = nullptr;  // whose device hooks point at this backend
  std::uint64_t lastTick_ = 0;
  bool pacing_ = true;
  bool firstFrameShown_ = false;
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
};

}  // namespace engine
