// Demo capture: camera per theme, menu and restart buttons.
#include "play/game_screen_capture_controller.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"

// On a press, tests the menu button before the restart button through the active camera, so one
// press triggers at most one of them; restart here only picks the current theme's camera again and
// reloads nothing.
void GameScreenCaptureController::Update() {
  if (!engine::Engine::Get().input().GetMouseButtonDown(0)) return;
  engine::Camera* camera = activeCamera.get();
  if (UIHelpers::CheckInputHit(camera, buttonMenu.get())) {
    AdsManager::HideBannerAd();
    GlobalSettings::RedirectToScene("SceneMenu", true);
  } else if (UIHelpers::CheckInputHit(camera, buttonRestart.get())) {
    SwitchToCaptureCamera();
  }
}

void GameScreenCaptureController::SwitchToCaptureCamera() {
  engine::Camera* previous = activeCamera.get();
  // Off before the choice, so the old and new cameras are not left on together; if the theme's
  // camera is already in use, it goes off and on again.
  if (previous) previous->gameObject().SetActive(false);
  engine::Ref<engine::Camera>* chosen = nullptr;
  switch (GameSaveState::Instance().CurrentGameTheme()) {
    case GameTheme::Normal: chosen = &cameraClassic; break;
    case GameTheme::Multi: chosen = &cameraMulti; break;
    case GameTheme::Temple: chosen = &cameraPyramid; break;
    case GameTheme::Car: chosen = &cameraCar; break;
    case GameTheme::Ice: chosen = &cameraIce; break;
    default: break;
  }
  if (chosen && *chosen) {
    activeCamera = *chosen;
    activeCamera->gameObject().SetActive(true);
  } else if (previous) {
    previous->gameObject().SetActive(true);
  }
}
