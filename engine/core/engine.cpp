// The engine instance: services, the frame step and scene changes.
#include "engine/core/engine.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/scene_loader.h"
#include "engine/render/notice_banner.h"

namespace engine {

namespace {
// Runs one engine at a time and steps its scene. The constructor publishes the instance for Get
// and opens the services; Frame then advances time, runs the scene's steps and delayed calls, and
// last carries out a scene change that LoadScene only noted down. Frames and loads also turn the
// store's state into a notice, redrawn when it changed or the scene is new.
Engine* current = nullptr;
}

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}
bool Engine::Exists() { return current != nullptr; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      resources_(options_.assetsDir),
      random_(options_.seed),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
  // Throwing here leaves current on the running engine, since no destructor runs for an object
  // whose constructor threw.
  if (current) throw std::logic_error("an engine is already running");
  current = this;
  log_.SetEcho(options_.logToStderr);
  log_.KeepLines(options_.keepLogLines);
  std::string storePath;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    log_.OpenFile((std::filesystem::path(options_.dataDir) / "quenza.log").string());
    storePath = (std::filesystem::path(options_.dataDir) / "prefs.sqlite3").string();
  }
  assets_ = std::make_unique<Assets>(resources_);
  prefs_ = std::make_unique<Prefs>(storePath);
  audio_ = MakeNullAudioDevice();
  RegisterEngineComponents(registry_);
}

Engine::~Engine() {
  // The scene goes first, while the store, the audio device and Get still work for its components;
  // the save then includes what they wrote on the way out.
  scene_.reset();
  audio_.reset();
  prefs_->Save();
  prefs_.reset();
  current = nullptr;
}

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }
void Engine::ReloadScene() { pendingScene_ = activeSceneName(); }

void Engine::LoadSceneNow(const std::string& name) {
  // Cleared before loading, so a LoadScene made by the new scene's Awake stays pending instead of
  // being wiped.
  pendingScene_.clear();
  // The old scene goes first, so its components are destroyed before the new scene's awake.
  if (scene_) {
    // scene_ is already null while the old components are destroyed, so activeScene() gives them
    // none.
    auto old = std::move(scene_);
    old.reset();
  }
  triggers_.Clear();
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.owner.expired(); }),
                 delayed_.end());
  // The scene is active while it loads, so Awake and OnEnable already see it.
  scene_ = std::make_unique<Scene>(name);
  LoadSceneFileInto(*this, *scene_);
  ++sceneLoads_;
  ShowNotice(true);
  sceneLoaded();
  sceneAwaitsFirstFrame_ = true;
}

void Engine::CarryOutSceneLoad() {
  if (pendingScene_.empty()) return;
  // A copy, because LoadSceneNow clears pendingScene_ and a reference to it would turn empty
  // before the scene is named.
  std::string name = pendingScene_;
  LoadSceneNow(name);
}

void Engine::Frame(float realDelta) {
  time_.Advance(realDelta);
  overlays_.BeginFrame();
  if (scene_) {
    scene_->RunStarts();
    sceneAwaitsFirstFrame_ = false;
    scene_->RunUpdates();
    RunDelayedCalls();
    triggers_.Step(*scene_);
    if (audio_) audio_->Step(*scene_, listenerPaused, listenerVolume);
    scene_->ProcessDestroys();
  }
  prefs_->Retry(time_.realtimeSinceStartup);
  if (!pendingScene_.empty())
    CarryOutSceneLoad();
  else
    ShowNotice(false);
}

const char* Engine::NoticeText() const {
  if (!prefs_->read()) return "Saved progress cannot be read yet: trying again";
  if (prefs_->failing()) return "Progress cannot be saved";
  if (time_.realtimeSinceStartup < damageNoticeUntil_) return "Saved progress was damaged and has been set aside";
  return nullptr;
}

std::string Engine::notice() const {
  const char* text = NoticeText();
  return text ? text : "";
}

void Engine::ShowNotice(bool sceneChanged) {
  // Each change of the count restarts the time: a file set aside at 42 s shows until 52 s, another
  // at 45 s moves that to 55 s.
  if (prefs_->movedAsideCount() != movedAsideSeen_) {
    movedAsideSeen_ = prefs_->movedAsideCount();
    damageNoticeUntil_ = time_.realtimeSinceStartup + kDamageNoticeSeconds;
  }
  const char* text = NoticeText();
  // Comparing pointers is enough, as NoticeText returns the same literal for the same state. The
  // banner belongs to a scene, so a new scene is updated even when the text is unchanged.
  if (!scene_ || (!sceneChanged && text == shownNotice_)) return;
  shownNotice_ = text;
  UpdateNoticeBanner(*scene_, !text ? std::string() : noticeWords ? noticeWords(text) : std::string(text));
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (scene_) scene_->BroadcastPause(paused);
}

void Engine::Schedule(Component& owner, float delay, std::function<void()> fn) {
  // The weak pointer does not keep the owner alive; the raw address is only compared, in
  // CancelScheduled.
  delayed_.push_back({owner.weak_from_this(), &owner, time_.time + std::max(0.0f, delay), delayedSeq_++, std::move(fn)});
}

void Engine::CancelScheduled(const Component& owner) {
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const Delayed& d) { return d.ownerRaw == &owner; }),
                 delayed_.end());
}

void Engine::RunDelayedCalls() {
  if (delayed_.empty()) return;
  std::vector<Delayed> due;
  // Due calls leave delayed_ before the first one runs, so a call may Schedule more without
  // disturbing the loop; even one with delay 0 then waits for the next frame.
  auto it = std::stable_partition(delayed_.begin(), delayed_.end(),
                                  [&](const Delayed& d) { return d.due > time_.time; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(delayed_.end()));
  delayed_.erase(it, delayed_.end());
  // Calls due at the same time run in the order they were scheduled.
  std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& d : due) {
    auto owner = d.owner.lock();
    if (!owner || owner->gameObject().isDestroyed()) continue;
    d.fn();
  }
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

}  // namespace engine
