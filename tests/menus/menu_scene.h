// Runs the real splash and menu scenes headless over the shipped assets: open a scene, play input
// scripts (taps on objects, pointer drags, the back key) and read the menu's state and the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "localisation/game_language.h"
#include "menus/level_pack_purchase_ui.h"
#include "menus/level_select_menu.h"
#include "menus/menu_controller.h"
#include "menus/menu_turntable.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/achievements/game_services.h"
#include "platform/device/vk_utils.h"
#include "play/ui_helpers.h"
#include "tests/support/scene_harness.h"

namespace menu_testing {

class MenuScene : public testing_support::SceneHarness {
 public:
  explicit MenuScene(const std::string& dataDir, int width = 1080, int height = 1920)
      : SceneHarness(dataDir, width, height) {
    GameLanguage::SetSelectedLanguage(Language::English);
    UIHelpers::AndroidBackButtonHit(true);  // armed, whatever an earlier test left
  }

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
};

// A test whose menu signs in to the local account, with the network said to be up.
class LocalAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCenterPluginManager::ResetForTests();
    GameServices::Use(nullptr);
    VKUtils::SetNetworkForTests(true);
  }
  void TearDown() override { VKUtils::SetNetworkForTests(std::nullopt); }
};

}  // namespace menu_testing
