// Runs a real scene headless for the reward tests: a fixed clock, taps on objects through the
// scene's camera, a scripted rewarded-video source, and the store and data files read back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/game_hooks.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/store/data_files.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/device/vk_utils.h"
#include "platform/rewarded/rewarded_video_source.h"
#include "play/ui_helpers.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

// Counts requests; the test raises the outcome events itself.
class ScriptedVideos : public RewardedVideoSource {
 public:
  bool ready = true;
  int shows = 0, bannerHides = 0;
  // Borrowed from the test, not owned. While it is null, ShowRewardedVideo only counts and
  // SceneMusic returns null.
  engine::AudioSource* music = nullptr;
  bool RewardedVideoAvailable() override { return ready; }
  void ShowRewardedVideo() override {
    ++shows;
    if (music) music->Pause();
  }
  void HideBannerAd() override { ++bannerHides; }
  engine::AudioSource* SceneMusic() override { return music; }
};

// Call Load before anything that looks up or taps an object, as those go through the active scene.
// Frames advance the game by 1/60 s each, while the wall clock moves only through Advance.
class RewardScene {
 public:
  explicit RewardScene(const std::string& dataDir) {
    // This state is static and outlives a scene, so it is reset before the engine is built;
    // otherwise one test's keys or hints could reach the next.
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    ThemeManager::ResetForTests();
    GameCenterPluginManager::ResetForTests();
    VKUtils::SetNetworkForTests(true);
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    engine::EngineOptions o;
    o.assetsDir = RepoAssets();
    o.dataDir = dataDir;
    o.keepLogLines = true;
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
    quenza::RegisterGameComponents(engine_->registry());
    now_ = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    // The lambda reads now_ at each call, so Advance needs no new override. It holds this, so the
    // object must stay at its address; the declared destructor and the unique_ptr member already
    // rule out moves and copies.
    engine_->clock().SetOverride([this] { return now_; });
  }
  ~RewardScene() {
    // The engine goes first, while now_, which its clock reads, still exists and before the static
    // state is reset under its components.
    engine_.reset();
    VKUtils::SetNetworkForTests(std::nullopt);
    GameSaveState::ResetForTests();
    GlobalSettings::ResetForTests();
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  }

  engine::Engine& eng() { return *engine_; }
  void Advance(std::chrono::milliseconds ms) { now_ += ms; }

  void Load(const std::string& scene) { engine_->LoadSceneNow(scene); }
  template <class T>
  T& Find() {
    T* t = engine_->activeScene()->FindObjectOfType<T>();
    if (!t) throw std::runtime_error("no component of the asked type in the scene");
    return *t;
  }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* o = engine_->activeScene()->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

  // A scripted source on its own object (the scene's own source stays, unused).
  ScriptedVideos& AddScriptedVideos() {
    // The active scene owns the object, so the reference lasts no longer than that scene. The test
    // still has to point the shop's adManager at it.
    engine::GameObject& o = engine_->activeScene()->CreateObject("ScriptedVideos");
    return *o.AddComponent<ScriptedVideos>();
  }
  template <class T>
  static engine::Ref<T> RefTo(T& c) {
    // The aliasing constructor shares ownership with c's existing shared_ptr but points at c as a
    // T. The component must already be owned by a shared_ptr, or shared_from_this throws.
    return engine::Ref<T>(std::shared_ptr<T>(c.shared_from_this(), &c));
  }

  void Frame() {
    engine_->input().BeginFrame();
    // A release left by TapWorld goes in after BeginFrame and before the engine's frame, so press
    // and release fall in different frames.
    if (pendingUp_) {
      engine_->input().PointerUp(upAt_);
      pendingUp_ = false;
    }
    engine_->Frame(1.0f / 60.0f);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Adding 0.5 rounds to the nearest frame: 0.55 s gives 33 frames and 0.3 s gives 18.
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Presses where the main camera shows the world point, released the next frame.
  void TapWorld(const glm::vec3& p) {
    engine::Camera* c = engine::Camera::main();
    // A failure here leaves only this function, so the calling test carries on without a press.
    ASSERT_NE(c, nullptr);
    glm::vec3 s = c->WorldToScreenPoint(p);
    engine_->input().BeginFrame();
    engine_->input().PointerDown({s.x, s.y});
    upAt_ = {s.x, s.y};
    pendingUp_ = true;
    engine_->Frame(1.0f / 60.0f);
  }
  void Tap(engine::Transform& t) { TapWorld(t.position()); }
  void Tap(const std::string& path) { Tap(Object(path).transform()); }
  void PressBack() {
    engine_->input().BeginFrame();
    engine_->input().BackPressed();
    engine_->Frame(1.0f / 60.0f);
  }
  // The shown alert's button with this label, pressed.
  bool ClickAlert(const std::string& label) {
    AlertCard* card = AlertDialogUtil::Showing();
    if (!card) return false;
    // Labels and buttons are matched by index, and the first equal label wins. With no alert or no
    // such label the result is false and no frame is run.
    for (std::size_t i = 0; i < card->labels.size(); ++i)
      if (card->labels[i] == label) {
        Step(2);  // the card takes presses from its second frame
        Tap(*card->buttons[i]);
        return true;
      }
    return false;
  }
  bool LogHas(const std::string& line) const {
    for (const auto& l : engine_->log().lines())
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  int LogCount(const std::string& line) const {
    int n = 0;
    // Counts lines that contain the text, so a line holding it twice adds one.
    for (const auto& l : engine_->log().lines())
      if (l.find(line) != std::string::npos) ++n;
    return n;
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::chrono::system_clock::time_point now_;
  glm::vec2 upAt_{0.0f};
  bool pendingUp_ = false;
};

}  // namespace testing_support
