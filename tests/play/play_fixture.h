// A headless engine with the play scene's screen components registered, and frame-by-frame input.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene_loader.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "play/play_ui_components.h"
#include "play/ui_helpers.h"
#include "platform/level_services_install.h"
#include "tests/support/engine_fixture.h"

namespace play_testing {

class PlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    platform::InstallLevelServices();  // haptics, links and analytics of the settings holder
    StartEngine(assets.str());
    eng().SetScreenSize(1000, 2000);
    RegisterPlayUiComponents(eng().registry());
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    UIHelpers::AndroidBackButtonHit(true);  // re-arms the process-wide back key
  }

  // Every scene is written under the same name, so a second call replaces the first, and
  // references into the old scene must be fetched again.
  engine::Scene& LoadScene(const std::string& json) {
    assets.Write("scenes/T.json", json);
    eng().LoadSceneNow("T");
    return *eng().activeScene();
  }
  // Dereferences the result unchecked, so the name must exist in the active scene.
  engine::GameObject& Obj(const std::string& name) { return *eng().activeScene()->Find(name); }
  template <class T>
  T& Get(const std::string& name) {
    return *Obj(name).GetComponent<T>();
  }

  // Input for the next frame; Frame() runs it and clears it.
  void Down(glm::vec2 pixel) {
    // Down and Up share one pixel: if both are queued for a frame, the later call decides the
    // position of both.
    pending_.down = true;
    pending_.pixel = pixel;
  }
  void Up(glm::vec2 pixel) {
    pending_.up = true;
    pending_.pixel = pixel;
  }
  void Frame(float dt = 1.0f / 60.0f) {
    engine::Input& in = eng().input();
    // Must come before the pointer calls, which then belong to the frame that runs below.
    in.BeginFrame();
    if (pending_.down) in.PointerDown(pending_.pixel);
    if (pending_.up) in.PointerUp(pending_.pixel);
    pending_ = {};
    eng().Frame(dt);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

 private:
  struct Pending {
    bool down = false, up = false;
    glm::vec2 pixel{0.0f};
  } pending_;
};

}  // namespace play_testing
