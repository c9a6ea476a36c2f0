// The settings and language dialogs' shared slide and overlay steps.
#include "play/popup_dialog.h"

#include "play/dark_overlay.h"
#include "play/popup_slide.h"

void PopupDialog::Start() {
  if (darkOverlay) darkOverlay->HideOverlay();
}

bool PopupDialog::UpdateSlide(float dt) {
  if (!isMoving) return false;
  if (StepPopupSlide(transform(), activePosReference.get(), curTimeToMove, timeToMove, isOnScreen, dt)) {
    // In the play scene the pause card's overlay goes with the last card out.
    if (!isOnScreen && isShowingDarkOverlay && isOnGameMenu && darkOverlay) darkOverlay->HideOverlay();
    isMoving = false;
  }
  return true;
}

glm::vec3 PopupDialog::FirstSeenScale() {
  if (origScale == glm::vec3(0.0f)) origScale = transform().localScale;
  return origScale;
}
