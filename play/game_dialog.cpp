// The tutorial card: its table of cards and pictures, slide, OK, close X and back key.
#include "play/game_dialog.h"

#include <array>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "localisation/display_forms.h"
#include "localisation/game_language.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/popup_slide.h"
#include "play/ui_helpers.h"

namespace {

// The card slides in from this far to the world right and parks further out when hidden.
constexpr float kSlideInDistance = 25.0f;
// Where Update puts the card once the slide out has covered its 25 units; it jumps the rest of the
// way in one step.
constexpr float kParkDistance = 100.0f;

// Built once, on the first call, and shared from then on. Cards are found by their type, so the
// order of the entries carries no meaning; if a type were listed twice, the first entry would win.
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

// A type without a picture gives an empty path, and ShowDialog then leaves the previous picture in
// place. A new card therefore needs a case here as well as an entry in DialogSets.
std::string GameDialog::PicturePath(DialogSetType type) {
  using T = DialogSetType;
  switch (type) {
    case T::MovingLevel: return "GameDialogImages/MovingLevelTutImage";
    case T::Spring: return "GameDialogImages/SpringLevelTutImage";
    case T::Temple: return "GameDialogImages/TempleLevelTutImage";
    case T::SwitchesAndToggles: return "GameDialogImages/TogglesAndSwitchesTutImage";
    case T::Ice: return "GameDialogImages/IceLevelTutImage";
    case T::Car: return "GameDialogImages/CarLevelTutImage";
    case T::TryMultiBall: return "GameDialogImages/DialogMultiBallPreview";
    case T::TryPyramid: return "GameDialogImages/DialogPyramidPreview";
    case T::MultiBall: return "GameDialogImages/MultiBallLevelTutmage";
    case T::HintLevel: return "GameDialogImages/HintLevelTutImage";
    case T::FastForward: return "GameDialogImages/FastForwardImage";
    case T::FastForwardClassic: return "GameDialogImages/FastForwardClassicImage";
    case T::FastForwardTemple: return "GameDialogImages/FastForwardTempleImage";
    case T::HowToPlay: return "GameDialogImages/HowToPlayTutImage";
    default: return "";
  }
}

// Looked up on first use and then kept. While dialogImage or its Renderer is missing, the result
// is null and the next call tries again.
engine::Material* GameDialog::dialogMaterial() {
  if (!_dialogMaterial && dialogImage)
    if (auto* r = dialogImage->GetComponent<engine::Renderer>()) _dialogMaterial = &r->material();
  return _dialogMaterial;
}

void GameDialog::Start() { SetCloseButtonShown(showCloseXButton); }

void GameDialog::PlaceCloseButton() {
  if (placedCloseButton || !closeButtonX) return;
  placedCloseButton = true;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Placed with the card on screen, so the X lands in the top-right corner of what the player sees.
  const glm::vec3 parked = transform().position();
  if (activePositionRef) transform().SetPosition(activePositionRef->position());
  // On tall screens the X keeps close to the edge but stays below the top (a negative inset would
  // put it above the screen). On wide ones the card reaches the corner's inset, so the X keeps the
  // same inset as on 9:16 and stays clear of the card's title.
  float x = 1.0f, y = 1.0f;
  if (GlobalSettings::IsIphoneXAspect()) {
    x = 0.25f;
    y = 0.5f;
  }
  UIHelpers::SetTransformRelativeToCornerPerspective(UIHelpers::GUICorner::CORNER_TOP_RIGHT, x, y, -3.5f,
                                                     *closeButtonX, *cam);
  // The card was moved only to place the X, so it goes back at once; ShowDialog picks the starting
  // point of the slide itself.
  transform().SetPosition(parked);
}

void GameDialog::SetCloseButtonShown(bool shown) {
  if (closeButtonX) closeButtonX->gameObject().SetActive(shown);
}

// For a hidden card this sets the content and starts the slide; for one already up it swaps the
// content and leaves the card where it is. The OK colour is reset each time because a press leaves
// the button in its pressed tint and HideDialog does not restore it.
void GameDialog::ShowDialog(DialogSetType type, bool showCloseButton) {
  // Placed when first needed: by then the play scene has set its camera for the screen's shape.
  PlaceCloseButton();
  SetCloseButtonShown(showCloseButton);
  // Claims the back key for this card: Update listens to the key only while this value holds, and
  // HideDialog gives it up only if no other dialog has taken over since.
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GameTutorialDialog;
  const Dialog dialog = GetDialog(type);
  if (engine::SdfText* t = titleText.get()) GameLanguage::LocalizeAndResetCurveForTextObject(dialog.dialogTitle, *t);
  const std::string text = LocalizedCapitals(dialog.dialogText);
  if (engine::SdfText* t = dialogText.get()) t->text = text;
  if (engine::SdfText* t = dialogTextShadow.get()) t->text = text;
  TintButton(okayButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  curShowingDialogType = type;
  const std::string picture = PicturePath(type);
  if (!picture.empty())
    if (auto texture = engine::Engine::Get().assets().LoadTexture(picture))
      if (engine::Material* m = dialogMaterial()) m->SetTexture("_MainTex", texture);
  if (isShowing) return;  // already up: new content, no second slide or overlay
  if (darkOverlay) darkOverlay->ShowOverlay();
  curTimeToAnimate = timeToAnimate;
  const glm::vec3 anchor = activePositionRef ? activePositionRef->position() : transform().position();
  transform().SetPosition(RightOf(anchor, kSlideInDistance));
  isShowing = true;
  isAnimating = true;
}

// isShowing drops at once although the card is still sliding, so a ShowDialog during the slide out
// starts a fresh slide in and brings the overlay back. The guard keeps a second call from hiding
// the overlay again or restarting the slide.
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

// Input waits until the slide is over, because an animating frame returns before keys and presses
// are read. After that the back key, OK and the X are tried in this order, and at most one of them
// is acted on per frame.
void GameDialog::Update() {
  engine::Engine& e = engine::Engine::Get();
  const glm::vec3 anchor = activePositionRef ? activePositionRef->position() : transform().position();
  if (isAnimating) {
    // r runs from 1 down towards 0, and its cube makes the slide start fast and settle slowly in
    // both directions. At half time a is 0.125: a card coming in has 3.125 of its 25 units left,
    // and one going out has covered 21.875. A zero duration gives r = 0 instead of a division by
    // zero.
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
    // Released before the handler runs, so that if the handler opens another dialog, the claim of
    // that dialog is not overwritten.
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    if (okayButtonPressed) okayButtonPressed(curShowingDialogType);
    return;
  }
  if (!e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, okayButton.get())) {
    TintButton(okayButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    GlobalSettings::PlaySound(buttonSound.get());
    // The two offer cards lead to the menu scene, and the others report to the handler. The card
    // is not hidden here, so closing it after OK is up to the handler.
    if (curShowingDialogType == DialogSetType::TryMultiBall || curShowingDialogType == DialogSetType::TryPyramid)
      GoToTryPack(curShowingDialogType);
    else if (okayButtonPressed)
      okayButtonPressed(curShowingDialogType);
  } else if (UIHelpers::CheckInputHit(cam, closeButtonX.get())) {
    GlobalSettings::PlaySound(buttonSound.get());
    TintButton(closeButtonX.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    const DialogSetType type = curShowingDialogType;
    // Hidden before the handler runs: if the handler shows another card, ShowDialog finds
    // isShowing false and gives it a full slide. The other way round, HideDialog would close the
    // new card.
    HideDialog();
    closeButtonPressed(type);
  }
}

void GameDialog::GoToTryPack(DialogSetType type) {
  // The menu reopens on the offered theme's pack list with the unlock dialog and its pointing hand.
  GlobalSettings::ShowHintHandUnlockPackDialog = true;
  GlobalSettings::PreviewMode = true;
  GameSaveState& save = GameSaveState::Instance();
  // Update calls this for two types, so anything other than TryMultiBall means TryPyramid here.
  // Theme, pack and level are set before the redirect, so they are in place when the menu scene
  // loads.
  save.CurrentGameTheme(type == DialogSetType::TryMultiBall ? GameTheme::Multi : GameTheme::Temple);
  save.currentLevelPack(1);
  save.currentGameLevel(1);
  AdsManager::HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}
