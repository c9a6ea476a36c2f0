// The pause card: slide, taps, pressed tints and the back key.
#include "play/pause_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/game_controller.h"
#include "play/popup_slide.h"
#include "play/settings_menu_ui.h"
#include "play/ui_helpers.h"

// Slides the pause card in and out and answers its three buttons. Initialise and HideMenu start a
// slide and claim or give up the back key; UpdatePause moves the card frame by frame and takes
// taps once it rests on screen. The flag unPauseGame decides whether the end of a slide-out
// resumes the game, so it has to be set before that slide ends. Update works apart from the slide
// and handles pressed tints and the back key.
void PauseMenu::Start() {
  buttonTimers.clear();
  buttonsToRecolor.clear();
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  TintButton(mainMenuButton.get(), rest);
  TintButton(resumeButton.get(), rest);
  TintButton(settingsButton.get(), rest);
}

void PauseMenu::Initialise(bool showOverlay) {
  if (GameController* controller = gameController.get()) controller->PauseGame();
  curTimeToMove = timeToMove;
  isOnScreen = true;
  isMoving = true;
  // One colour is enough to restore whichever button was pressed, because Start gave all three the
  // same one.
  buttonInitialColor = ButtonColour(mainMenuButton.get());
  if (showOverlay && darkOverlay) darkOverlay->ShowOverlay();
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GamePause;
}

void PauseMenu::HideMenu() {
  // Clears the back key's owner only while this card still holds it. After the settings button it
  // already belongs to the settings dialog and must stay there.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GamePause)
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  curTimeToMove = timeToMove;
  isOnScreen = false;
  isMoving = true;
}

void PauseMenu::UpdatePause() {
  engine::Engine& e = engine::Engine::Get();
  if (isMoving) {
    if (StepPopupSlide(transform(), activePosReference.get(), curTimeToMove, timeToMove, isOnScreen,
                       e.time().deltaTime)) {
      // When the card leaves for the settings dialog the flag is false, so the overlay stays up
      // and the game stays paused behind that dialog.
      if (!isOnScreen && unPauseGame) {
        if (darkOverlay) darkOverlay->HideOverlay();
        if (GameController* controller = gameController.get()) controller->UnPauseGame();
      }
      isMoving = false;
    }
    // Also skips taps in the frame that ends the slide, so the first tap counts one frame later.
    return;
  }

  if (!isOnScreen || !e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, mainMenuButton.get())) {
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    PressButton(mainMenuButton);
    GameSaveState& save = GameSaveState::Instance();
    save.CheckAndClearHintMode();
    save.SetBackToLevelSelect();
    AdsManager::HideBannerAd();
    HideMenu();
    GlobalSettings::RedirectToScene("SceneMenu", true);
  } else if (UIHelpers::CheckInputHit(cam, settingsButton.get())) {
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    PressButton(settingsButton);
    unPauseGame = false;
    // Opened before HideMenu, since its Initialise takes the back key only while GamePause is
    // active; hiding first would have set None.
    if (SettingsMenuUI* settings = settingsUI.get()) {
      settings->isOnGameMenu = true;
      settings->Initialise(false);  // takes the back key over from this card
    }
    HideMenu();
  } else if (UIHelpers::CheckInputHit(cam, resumeButton.get())) {
    unPauseGame = true;
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    PressButton(resumeButton);
    HideMenu();
  }
}

void PauseMenu::Update() {
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  // The index moves on only when nothing was erased, because an erase shifts the next entry into
  // place i. With timers 0.01 and 0.08 and a step of 0.02, the first is removed and the second is
  // then handled at index 0 in the same frame, leaving 0.06.
  for (std::size_t i = 0; i < buttonTimers.size();) {
    buttonTimers[i] -= dt;
    if (buttonTimers[i] <= 0.0f) {
      TintButton(buttonsToRecolor[i].get(), buttonInitialColor);
      buttonTimers.erase(buttonTimers.begin() + static_cast<std::ptrdiff_t>(i));
      buttonsToRecolor.erase(buttonsToRecolor.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }

  // Works during the slide-in too. HideMenu gives up GamePause, so a second press during the
  // slide-out is not taken here.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GamePause && UIHelpers::AndroidBackButtonHit(false)) {
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    GlobalSettings::PlaySound(buttonSound.get());
    unPauseGame = true;
    HideMenu();
  }
}

void PauseMenu::PressButton(const engine::Ref<engine::Transform>& button) {
  GlobalSettings::PlaySound(buttonSound.get());
  TintButton(button.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  // Both lists grow together, as Update pairs them by index.
  buttonTimers.push_back(timeToRecolor);
  buttonsToRecolor.push_back(button);
}
