// SceneHarness: the headless engine over the shipped assets that the scene tests drive, with the
// game's singletons reset around it, frames stepped one by one and input scripts played.
#pragma once

#include <memory>
#include <string>

#include "app/game_hooks.h"
#include "engine/core/engine.h"
#include "engine/app/application.h"
#include "engine/input/input_script.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_sdk.h"
#include "play/ui_helpers.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class SceneHarness {
 public:
  // An empty dataDir runs without a data folder.
  SceneHarness(const std::string& dataDir, int width, int height) {
    ResetGame();
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    engine::EngineOptions o;
    o.assetsDir = RepoAssets();
    o.dataDir = dataDir;
    o.keepLogLines = true;
    o.logToStderr = false;
    o.screenWidth = width;
    o.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(o);
    quenza::RegisterGameComponents(engine_->registry());
  }
  ~SceneHarness() {
    engine_.reset();
    ResetGame();
  }
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  engine::Engine& eng() { return *engine_; }
  engine::Prefs& store() { return engine_->prefs(); }
  engine::GameObject* Find(const std::string& path) { return engine_->activeScene()->Find(path); }

  void Frame() {
    engine_->input().BeginFrame();
    if (player_) player_->Apply(*engine_, ++scriptFrame_);
    engine_->Frame(1.0f / 60.0f);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps until the predicate holds or the frames run out; true when it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  // Plays an input script whose frames count from the next frame, then `after` more frames.
  void Play(const std::string& script, int after = 2) {
    player_ = std::make_unique<engine::InputPlayer>(engine::ParseInputScript(script, "test"));
    scriptFrame_ = 0;
    while (!player_->finished()) Frame();
    Step(after);
    player_.reset();
  }

 protected:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::InputPlayer> player_;
  long scriptFrame_ = 0;

 private:
  // Every singleton a scene fills, so no test sees what an earlier one left.
  static void ResetGame() {
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    ThemeManager::ResetForTests();
    AdsManager::ResetForTests();
    AdsSdk::Install(nullptr);  // a fresh advert network
  }
};

}  // namespace testing_support
