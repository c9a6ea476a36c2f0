// The engine: the services the game calls (store, resources, time, input, random numbers, clock,
// log, audio, scenes) and the frame step. One instance runs at a time; Engine::Get() reaches it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/device_hooks.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/overlay_stack.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/resources/assets.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"

namespace engine {

struct EngineOptions {
  std::string assetsDir = "assets";
  std::string dataDir;           // empty: nothing written (no log file, store in memory)
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::uint64_t seed = 1;
  bool logToStderr = true;
  bool keepLogLines = false;     // tests read the log back
  std::string deviceLanguage;    // --lang: the device language the platform reports (empty: from the locale)
  std::vector<std::string> screenshots;  // --screenshot FRAME:FILE.png, for the window backend
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineOptions& options() const { return options_; }
  ComponentRegistry& registry() { return registry_; }
  Resources& resources() { return resources_; }
  Assets& assets() { return *assets_; }
  Prefs& prefs() { return *prefs_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Log& log() { return log_; }
  DeviceHooks& device() { return device_; }
  // Process-wide: the overlays open over the scene and who of them owns the input.
  OverlayStack& overlays() { return overlays_; }

  // Scenes. LoadScene is carried out at the end of the frame; several requests in one frame
  // become one load of the last name. LoadSceneNow loads at once (start-up and tests).
  void LoadScene(const std::string& name);
  void ReloadScene();
  void LoadSceneNow(const std::string& name);
  Scene* activeScene() const { return scene_.get(); }
  std::string activeSceneName() const { return scene_ ? scene_->name() : std::string(); }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  int sceneLoadCount() const { return sceneLoads_; }
  // Raised after each scene load, before the new scene's first frame (what outlives a scene
  // draws itself again in the new one).
  Event<> sceneLoaded;
  // A scene is worth drawing once it has had a frame: before that its start steps have not placed,
  // hidden or filled anything, and a frame drawn then shows every object where the file left it.
  bool sceneReadyToShow() const { return scene_ && !sceneAwaitsFirstFrame_; }

  // Screen size in pixels (follows the window).
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }

  // One frame of game logic: starts, updates, delayed calls, trigger contacts, audio, destruction,
  // then a pending scene change. Input for the frame must already be fed.
  void Frame(float realDelta);
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Delayed calls owned by a component (dropped when it is destroyed).
  void Schedule(Component& owner, float delay, std::function<void()> fn);
  void CancelScheduled(const Component& owner);

  // Audio.
  void SetAudioDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* audioDevice() { return audio_.get(); }
  bool listenerPaused = false;
  float listenerVolume = 1.0f;

  bool shadowsEnabled = true;

  // The line drawn over every scene while the store has something to say (English; empty: none):
  // its values not read yet, progress not being saved, or for a while after a damaged file was
  // moved aside. It shows at once, in the frame the store's state changes.
  std::string notice() const;
  // The game's words for a notice (English in, the player's language out); none: the English.
  std::function<std::string(const std::string&)> noticeWords;
  // How long the word of a damaged file moved aside stays on screen.
  static constexpr double kDamageNoticeSeconds = 10.0;

 private:
  void CarryOutSceneLoad();
  void RunDelayedCalls();
  const char* NoticeText() const;
  void ShowNotice(bool sceneChanged);

  EngineOptions options_;
  ComponentRegistry registry_;
  Log log_;
  DeviceHooks device_;
  Resources resources_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Prefs> prefs_;
  Time time_;
  Input input_;
  Random random_;
  Clock clock_;
  OverlayStack overlays_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  int sceneLoads_ = 0;
  bool sceneAwaitsFirstFrame_ = false;
  int screenWidth_, screenHeight_;
  bool appPaused_ = false;
  bool quit_ = false;
  TriggerTracker triggers_;
  std::unique_ptr<AudioDevice> audio_;
  struct Delayed {
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    float due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Delayed> delayed_;
  std::uint64_t delayedSeq_ = 0;
  const char* shownNotice_ = nullptr;
  int movedAsideSeen_ = 0;
  double damageNoticeUntil_ = -1.0;
};

// Registers the engine's own components (Transform, Camera, renderers, colliders, text, audio...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
