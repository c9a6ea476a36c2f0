// The tutorial card stand-in: its table of cards, slide, OK, close X and back key.
#include "play/game_dialog.h"

#include <array>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/popup_slide.h"
#include "play/ui_helpers.h"

namespace {

// The card slides in from this far to the world right and parks further out when hidden.
constexpr float kSlideInDistance = 25.0f;
constexpr float kParkDistance = 100.0f;

const std::array<Dialog, 14>& DialogSets() {
  using T = DialogSetType;
  // Built from (title, text, type) in this order.
  auto d = [](const char* title, const char* text, T type) { return Dialog{text, title, type}; };
  static const std::array<Dialog, 14> sets = {
      d("MOVING TILES", "USE TILE TO CARRY THE BALL", T::MovingLevel),
      d("REVERSE SPRINGS", "SPRING REVERSES BALL DIRECTION", T::Spring),
      d("TELEPORTERS", "ENTER PYRAMID TO TELEPORT BALL", T::Temple),
      d("SWITCHES", "ROLL PAST SWITCH TO ROTATE TILES", T::SwitchesAndToggles),
      d("SLIDING TILES", "ICE TILES SLIDE UNTIL IT HITS ANOTHER", T::Ice),
      d("MOVING CARS", "SHIFT CAR WITH TILE TO GUIDE IT HOME", T::Car),
      d("UNLOCK", "YOU HAVE ENOUGH KEYS. LET'S TRY MULTI-BALL.", T::TryMultiBall),
      d("UNLOCK", "YOU HAVE ENOUGH KEYS. LET'S TRY PYRAMIDS.", T::TryPyramid),
      d("MULTI-BALL", "SOLVE MULTIPLE PATHS", T::MultiBall),
      d("HINTS", "USE HINTS WHEN YOU GET STUCK.", T::HintLevel),
      d("FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP.", T::FastForward),
      d("FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP.", T::FastForwardClassic),
      d("FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP.", T::FastForwardTemple),
      d("HOW TO PLAY", "GUIDE THE BALL TO THE RED FINISH TILE", T::HowToPlay),
  };
  return sets;
}

glm::vec3 RightOf(const glm::vec3& anchor, float distance) { return anchor + glm::vec3(distance, 0, 0); }

}  // namespace

Dialog GameDialog::GetDialog(DialogSetType type) {
  for (const Dialog& d : DialogSets())
    if (d.dialogType == type) return d;
  return Dialog{};
}

void GameDialog::Start() { SetCloseButtonShown(showCloseXButton); }

void GameDialog::SetCloseButtonShown(bool shown) {
  if (closeButtonX) closeButtonX->gameObject().SetActive(shown);
}

void GameDialog::ShowDialog(DialogSetType type, bool showCloseButton) {
  SetCloseButtonShown(showCloseButton);
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GameTutorialDialog;
  const Dialog dialog = GetDialog(type);
  if (engine::SdfText* t = titleText.get()) GameLanguage::LocalizeAndResetCurveForTextObject(dialog.dialogTitle, *t);
  if (engine::SdfText* t = dialogText.get()) t->text = GameLanguage::LocalizedText(dialog.dialogText);
  TintButton(okayButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  curShowingDialogType = type;
  if (isShowing) return;  // already up: new content, no second slide or overlay
  if (darkOverlay) darkOverlay->ShowOverlay();
  curTimeToAnimate = timeToAnimate;
  const glm::vec3 anchor = activePositionRef ? activePositionRef->position() : transform().position();
  transform().SetPosition(RightOf(anchor, kSlideInDistance));
  isShowing = true;
  isAnimating = true;
}

void GameDialog::HideDialog() {
  if (!isShowing) return;
  if (darkOverlay) darkOverlay->HideOverlay();
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GameTutorialDialog)
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  curTimeToAnimate = timeToAnimate;
  if (activePositionRef) transform().SetPosition(activePositionRef->position());
  isShowing = false;
  isAnimating = true;
}

void GameDialog::Update() {
  engine::Engine& e = engine::Engine::Get();
  const glm::vec3 anchor = activePositionRef ? activePositionRef->position() : transform().position();
  if (isAnimating) {
    const float r = timeToAnimate > 0.0f ? curTimeToAnimate / timeToAnimate : 0.0f;
    const float a = r * r * r;
    curTimeToAnimate -= e.time().deltaTime;
    const glm::vec3 from = RightOf(anchor, kSlideInDistance);
    if (curTimeToAnimate < 0.0f) {
      transform().SetPosition(isShowing ? anchor : RightOf(anchor, kParkDistance));
      isAnimating = false;
    } else {
      transform().SetPosition(LerpClamped(from, anchor, isShowing ? 1.0f - a : a));
    }
    return;
  }
  if (!isShowing) return;

  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GameTutorialDialog &&
      UIHelpers::AndroidBackButtonHit(false)) {
    GlobalSettings::PlaySound(buttonSound.get());
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    if (okayButtonPressed) okayButtonPressed(curShowingDialogType);
    return;
  }
  if (!e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, okayButton.get())) {
    TintButton(okayButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    GlobalSettings::PlaySound(buttonSound.get());
    if (okayButtonPressed) okayButtonPressed(curShowingDialogType);
  } else if (UIHelpers::CheckInputHit(cam, closeButtonX.get())) {
    GlobalSettings::PlaySound(buttonSound.get());
    TintButton(closeButtonX.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    const DialogSetType type = curShowingDialogType;
    HideDialog();
    closeButtonPressed(type);
  }
}
