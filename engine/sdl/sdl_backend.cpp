// SDL window, events, pacing and the hand-off to the renderer and the sound device.
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/sdl/gl_memory.h"
#include "engine/sdl/openal_device.h"

namespace engine {

namespace {

// The keys the game and the editor's widgets read.
std::optional<Key> GameKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: break;
  }
  // Relies on Key keeping its letters in one unbroken run from A, as SDL does: SDLK_c is 2 past
  // SDLK_a and gives the Key 2 past Key::A. The digits below need the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  return std::nullopt;
}

// Milliseconds since this process started (from the kernel's start time), or -1.
long MillisecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may itself hold spaces or a ')', so only the last
  // ')' marks where the plain fields begin.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long start = 0;
  // The first token after the name is field 3. Field 22 is the start time in clock ticks since
  // boot.
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) start = std::strtoull(field.c_str(), nullptr, 10);
  // CLOCK_BOOTTIME counts from boot and includes suspended time, which matches the kernel's start
  // time. At 100 ticks a second, a start of 5000 is 50 s; with the clock at 50.25 s the result is
  // 250.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double since = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - static_cast<double>(start) / ticks;
  return static_cast<long>(since * 1000.0);
}

// The process's peak resident memory in MiB, or -1.
long PeakMemoryMiB() {
  std::ifstream in("/proc/self/status");
  // The kernel gives this figure in kB after the six characters of the label; 204800 kB becomes
  // 200.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10) / 1024;
  return -1;
}

}  // namespace

// Each failure after the backend object exists simply returns, and its destructor undoes whatever
// was made so far. engine_ is set only near the end, so a failed open leaves the engine's device
// hooks alone.
std::unique_ptr<SdlBackend> SdlBackend::Open(Engine& engine, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  auto b = std::make_unique<SdlBackend>();
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // for frames drawn straight into the window
  b->window_ = SDL_CreateWindow("Quenza", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(16, width),
                                std::max(16, height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) {
    error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  b->context_ = SDL_GL_CreateContext(b->window_);
  if (!b->context_) {
    error = std::string("OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  // Asks for a swap on vertical sync. The answer is not checked, since NextFrameDelta can pace
  // frames without it.
  SDL_GL_SetSwapInterval(1);
  b->renderer_ = std::make_unique<GlRenderer>();
  if (!b->renderer_->Init(false, error)) return nullptr;
  // Gives the engine its screen size and ToScreen its scale before the first event or frame.
  b->FollowWindowSize(engine);
  // The driver answers once; the figure does not change while the game runs.
  const int videoMemory = QueryVideoMemoryMB();
  engine.log().Line(videoMemory > 0 ? "Window: the driver reports " + std::to_string(videoMemory) + " MB of video memory"
                                    : std::string("Window: the driver reports no video memory size"));
  // The number is captured by value, so calling the hook needs no GL context.
  engine.device().graphicsMemoryMB = [videoMemory] { return videoMemory; };
  b->rumble_ = std::make_unique<ControllerRumble>();
  // The hook holds a bare pointer into rumble_, which is why the destructor resets the hooks
  // before it frees the rumble object.
  engine.device().rumble = [r = b->rumble_.get()](float strength, int ms) { return r->Rumble(strength, ms); };
  // From here on the destructor knows that it has hooks to clear.
  b->engine_ = &engine;
  // The first frame's delta is measured from this moment instead of from counter zero.
  b->lastTick_ = SDL_GetPerformanceCounter();
  return b;
}

// Teardown runs against the order of Open. The hooks go first because one points at rumble_, and
// assigning a fresh DeviceHooks drops every hook on the engine, not just the two set in Open. The
// context needs its window, so it goes before it.
SdlBackend::~SdlBackend() {
  if (engine_) engine_->device() = DeviceHooks{};
  rumble_.reset();
  renderer_.reset();  // GL objects go while the context still exists
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// On a high-density display the window is measured in points and the drawable in pixels, so both
// sizes are kept. A zero drawable size is not passed on, and the engine keeps its last one.
void SdlBackend::FollowWindowSize(Engine& engine) {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  if (drawableW_ > 0 && drawableH_ > 0) engine.SetScreenSize(drawableW_, drawableH_);
}

glm::vec2 SdlBackend::ToScreen(int x, int y) const {
  // Window points to drawable pixels, origin moved to the bottom-left.
  const float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / windowW_ : 1.0f;
  const float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / windowH_ : 1.0f;
  // With an 800 x 600 window over a 1600 x 1200 drawable, the point (100, 50) becomes (200, 1100).
  return {static_cast<float>(x) * sx, static_cast<float>(drawableH_) - static_cast<float>(y) * sy};
}

// Drains the whole SDL queue in one call. Pointer positions pass through ToScreen, so the engine's
// input sees bottom-left pixel coordinates only.
void SdlBackend::PollEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: FollowWindowSize(engine); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: engine.SetApplicationPaused(true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            // Focus can arrive while the window is still minimised; the flag check keeps the game
            // paused until it is really back.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) engine.SetApplicationPaused(false);
            break;
          case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) engine.input().PointerDown(ToScreen(e.button.x, e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT) engine.input().RightPointerDown(ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) engine.input().PointerUp(ToScreen(e.button.x, e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT) engine.input().RightPointerUp(ToScreen(e.button.x, e.button.y));
        break;
      // Typed characters come as UTF-8 text, apart from the key events, so keyboard layout and
      // input methods are already applied.
      case SDL_TEXTINPUT: engine.input().TextTyped(e.text.text); break;
      case SDL_KEYUP:
        if (auto k = GameKey(e.key.keysym.sym)) engine.input().KeyReleased(*k);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (rumble_) rumble_->DeviceAdded(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (rumble_) rumble_->DeviceRemoved(e.cdevice.which);
        break;
      case SDL_MOUSEMOTION: engine.input().PointerMove(ToScreen(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
        // The repeat check makes a held Escape go back once. The back button is matched by
        // scancode, and GameKey has no entry for Escape, so that key reaches the input solely as
        // BackPressed.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          engine.input().BackPressed();
        // Held until its key-up; the widgets repeat a held key themselves.
        if (auto k = GameKey(e.key.keysym.sym); k && !e.key.repeat) engine.input().KeyPressed(*k, true);
        break;
      default: break;
    }
  }
}

// Waits until the next frame is due, then returns the seconds since the previous call, waiting
// included. With pacing off or a target of zero or less it does not wait.
float SdlBackend::NextFrameDelta(Engine& engine) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const int target = engine.time().targetFrameRate;
  if (pacing_ && target > 0) {
    // For a target of 60 and a counter running at 1,000,000,000 per second, the frame is due
    // 16,666,666 ticks after the last one.
    const std::uint64_t due = lastTick_ + static_cast<std::uint64_t>(frequency / target);
    for (;;) {
      const std::uint64_t now = SDL_GetPerformanceCounter();
      if (now >= due) break;
      const double left = static_cast<double>(due - now) / frequency;
      // A sleep may overshoot, so it stops about a millisecond early and the loop spins through
      // the rest: with 10.5 ms left it sleeps 9 ms. At 2 ms or less it only spins.
      if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
  }
  // The clock is read again after the wait. lastTick_ takes this real time, not the due time, so a
  // late frame is not followed by a burst of short ones.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float delta = static_cast<float>(static_cast<double>(now - lastTick_) / frequency);
  lastTick_ = now;
  return delta;
}

void SdlBackend::Render(Engine& engine) {
  renderer_->Render(engine, drawableW_, drawableH_);
  SDL_GL_SwapWindow(window_);
  // Logged once, after the swap, so the time covers the first frame's rendering and hand-over.
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    engine.log().Line("Window: first frame shown " + std::to_string(MillisecondsSinceProcessStart()) +
                      " ms after start (peak memory " + std::to_string(PeakMemoryMiB()) + " MiB)");
  }
}

void SdlBackend::KeepNextFrame() { renderer_->KeepNextFrame(); }

bool SdlBackend::Screenshot(Engine&, const std::string& path) { return renderer_->Screenshot(path); }

std::unique_ptr<AudioDevice> SdlBackend::CreateAudioDevice(Engine& engine) { return OpenSoundDevice(engine); }

std::unique_ptr<Backend> CreateSdlBackend(Engine& engine, int width, int height) {
  std::string error;
  // Whichever step of Open failed has put its reason in error; the caller just gets null.
  auto b = SdlBackend::Open(engine, width, height, error);
  if (!b) engine.log().Line("Window: " + error);
  return b;
}

}  // namespace engine
