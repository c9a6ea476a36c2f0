// Runs the real splash and menu scenes headless over the shipped assets: open a scene, play input
// scripts (taps on objects, pointer drags, the back key) and read the menu's state and the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_hooks.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "localisation/game_language.h"
#include "menus/level_pack_purchase_ui.h"
#include "menus/level_select_menu.h"
#include "menus/menu_controller.h"
#include "menus/menu_turntable.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"
#include "tests/support/engine_fixture.h"

namespace menu_testing {

class MenuScene {
 public:
  explicit MenuScene(const std::string& dataDir, int width = 1080, int height = 1920) {
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    ThemeManager::ResetForTests();
    AdsManager::ResetForTests();
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    engine::EngineOptions o;
    o.assetsDir = testing_support::RepoAssets();
    o.dataDir = dataDir;
    o.keepLogLines = true;
    o.logToStderr = false;
    o.screenWidth = width;
    o.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(o);
    quenza::RegisterGameComponents(engine_->registry());
    GameLanguage::SetSelectedLanguage(Language::English);
    UIHelpers::AndroidBackButtonHit(true);  // armed, whatever an earlier test left
  }
  ~MenuScene() {
    engine_.reset();
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    AdsManager::ResetForTests();
  }

  engine::Engine& eng() { return *engine_; }
  engine::Prefs& store() { return engine_->prefs(); }
  std::string scene() { return engine_->activeSceneName(); }

  // Loads the menu and runs its first frame (the start steps); `before` runs between the load
  // and that frame, for example to add a component the controller should find.
  template <class F>
  void Open(F before) {
    engine_->LoadSceneNow("SceneMenu");
    before(*engine_->activeScene());
    Frame();
  }
  void Open() {
    Open([](engine::Scene&) {});
  }

  MenuController& menu() { return *engine_->activeScene()->FindObjectOfType<MenuController>(); }
  LevelSelectMenu& lists() { return *engine_->activeScene()->FindObjectOfType<LevelSelectMenu>(); }
  MenuTurntable& turntable() { return *engine_->activeScene()->FindObjectOfType<MenuTurntable>(); }
  LevelPackPurchaseUI& dialog() { return *engine_->activeScene()->FindObjectOfType<LevelPackPurchaseUI>(); }
  engine::GameObject* Find(const std::string& path) { return engine_->activeScene()->Find(path); }

  void Frame() {
    engine_->input().BeginFrame();
    if (player_) player_->Apply(*engine_, ++scriptFrame_);
    engine_->Frame(1.0f / 60.0f);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Plays an input script whose frames count from the next frame, then `after` more frames.
  void Play(const std::string& script, int after = 2) {
    player_ = std::make_unique<engine::InputPlayer>(engine::ParseInputScript(script, "test"));
    scriptFrame_ = 0;
    while (!player_->finished()) Frame();
    Step(after);
    player_.reset();
  }
  void Tap(const std::string& object, int after = 2) { Play("1 tap " + object + "\n", after); }
  void Back(int after = 1) { Play("1 key back\n", after); }
  // A horizontal pointer drag across a fraction of the screen width at mid height, over `frames`.
  void DragAcross(float fromFraction, float toFraction, int frames, float heightFraction = 0.45f) {
    const float w = static_cast<float>(engine_->screenWidth()), y = engine_->screenHeight() * heightFraction;
    std::string s = "1 down " + std::to_string(w * fromFraction) + " " + std::to_string(y) + "\n";
    for (int i = 1; i <= frames; ++i) {
      const float x = w * (fromFraction + (toFraction - fromFraction) * i / frames);
      s += std::to_string(1 + i) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    s += std::to_string(frames + 2) + " up " + std::to_string(w * toFraction) + " " + std::to_string(y) + "\n";
    Play(s);
  }
  // Press and release at a world point seen through a camera (script pixels, top-left origin).
  void TapWorld(const engine::Camera& cam, glm::vec3 world) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    const std::string at = std::to_string(s.x) + " " + std::to_string(engine_->screenHeight() - s.y);
    Play("1 down " + at + "\n2 up " + at + "\n");
  }
  bool Logged(const std::string& fragment) { return engine_->log().Contains(fragment); }
  bool Active(const std::string& path) {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::InputPlayer> player_;
  long scriptFrame_ = 0;
};

}  // namespace menu_testing
