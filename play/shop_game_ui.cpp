// The play scene's hint shop stand-in.
#include "play/shop_game_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "play/dark_overlay.h"
#include "play/game_controller.h"
#include "play/popup_slide.h"
#include "play/ui_helpers.h"

void ShopGameUI::Initialise() {
  if (engine::SdfText* t = messageText.get()) t->text = GameLanguage::LocalizedText("No hints left");
  if (isOnGameMenu) {
    if (GameController* controller = gameController.get()) controller->PauseGame();
  }
  curTimeToMove = timeToMove;
  isOnScreen = true;
  isMoving = true;
  if (darkOverlay) darkOverlay->ShowOverlay();
}

void ShopGameUI::UpdateShop() {
  engine::Engine& e = engine::Engine::Get();
  if (isMoving) {
    const float weight = SlideWeight(curTimeToMove, timeToMove);
    curTimeToMove -= e.time().deltaTime;
    const glm::vec3 anchor = activePosReference ? activePosReference->position() : transform().position();
    const glm::vec3 offScreen = OffScreenLeftOf(anchor);
    if (curTimeToMove <= 0.0f) {
      transform().SetPosition(isOnScreen ? anchor : offScreen);
      if (!isOnScreen) {
        if (GameController* controller = gameController.get()) controller->UnPauseGame();
      }
      isMoving = false;
    } else {
      transform().SetPosition(isOnScreen ? LerpClamped(offScreen, anchor, weight)
                                         : LerpClamped(anchor, offScreen, weight));
    }
    return;
  }

  if (!isOnScreen) return;
  const bool pressed = e.input().GetMouseButtonDown(0);
  const bool backKey = UIHelpers::AndroidBackButtonHit(true);
  if (!pressed && !backKey) return;
  if (backKey || UIHelpers::CheckInputHit(engine::Camera::main(), backButton.get())) {
    if (darkOverlay) darkOverlay->HideOverlay();
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    GlobalSettings::PlaySound(buttonSound.get());
    HideMenu();
  }
}

void ShopGameUI::HideMenu() {
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  curTimeToMove = 0.0f;
  isOnScreen = false;
  isMoving = true;
}
