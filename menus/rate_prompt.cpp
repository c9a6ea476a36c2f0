// The rate prompt's stages, panel changes and links.
#include "menus/rate_prompt.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "levels/global_settings.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/popup_slide.h"
#include "play/theme_select_host.h"
#include "play/ui_helpers.h"

namespace {

// A panel out of view waits this far to the left of its place in view (local units).
constexpr float kPanelOutOfView = 100.0f;

}  // namespace

// Runs the rate prompt as a small state machine in which rateMeStage names the panel in view.
// Initialise opens the prompt, Update lets one thing happen at a time (pause, prompt slide, panel
// slide, then input), and HandlePress either changes the stage or closes. Two movements are kept
// apart: isMovingPanel slides the whole prompt in or out, while isMovingLocalPanel swaps panels
// inside it.
engine::Transform* RateMePrompt::PanelOf(RateMeStage stage) const {
  switch (stage) {
    case RateMeStage::Initial: return likePromptPanel.get();
    case RateMeStage::FastDialog: return fastRateMePanel.get();
    case RateMeStage::Contact: return contactPanel.get();
    case RateMeStage::Rate: return rateUsPanel.get();
    case RateMeStage::Thanks: return thanksPanel.get();
    case RateMeStage::Done: return nullptr;
  }
  return nullptr;
}

// Places the panels at once, without a slide. A null panel matches none of them, so all five end
// up out of view.
void RateMePrompt::ShowOnly(engine::Transform* panel) {
  const glm::vec3 out = localActivePos - glm::vec3(kPanelOutOfView, 0.0f, 0.0f);
  for (engine::Transform* p : {likePromptPanel.get(), fastRateMePanel.get(), rateUsPanel.get(), contactPanel.get(),
                               thanksPanel.get()})
    if (p) p->localPosition = p == panel ? localActivePos : out;
}

void RateMePrompt::Initialise(bool fastDialog) {
  // A pressed button keeps its pressed tint after the prompt closes, so all buttons go back to
  // their resting colour on each opening.
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  for (engine::Transform* b : {confirmButton.get(), denyButton.get(), fastRateMeButton.get(), fastContactButton.get(),
                               fastBackButton.get(), rateButton.get(), cancelButton.get(), askMeLaterButton.get(),
                               contactButton.get(), dontContactButton.get(), thanksButton.get()})
    TintButton(b, rest);
  curTimeToMovePanel = timeToMovePanel;
  isMovingPanel = true;
  isOnScreen = true;
  // Clears a panel swap or pause left from an earlier showing, which would otherwise go on in the
  // new one and hold up input.
  isMovingLocalPanel = false;
  curThanksPromptDelay = 0.0f;
  // In front of the card it opens over, and the only one taking presses and the back key.
  engine::Engine::Get().overlays().Open(gameObject());
  if (darkOverlay) darkOverlay->ShowOverlay();
  GlobalSettings::IncrementRateMeThreshold();
  rateMeStage = fastDialog ? RateMeStage::FastDialog : RateMeStage::Initial;
  // No panel has been left yet, so the previous stage starts equal to the current one.
  prevRateMeStage = rateMeStage;
  ShowOnly(PanelOf(rateMeStage));
}

void RateMePrompt::Update() {
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  // While the prompt is up it owns the back key, even when it is busy and lets the press go by.
  const bool backPressed = isOnScreen && UIHelpers::AndroidBackButtonHit(true, this);
  // The pause comes first and stops everything else, so the swap to the thanks panel, already
  // requested, begins only once it has run out.
  if (curThanksPromptDelay > 0.0f) {
    curThanksPromptDelay -= dt;
    return;
  }
  // Must stand before the isOnScreen test: while closing, isOnScreen is already false and the
  // prompt still has to slide out.
  if (isMovingPanel) {
    Slide(dt);
    return;
  }
  if (!isOnScreen) return;
  // Presses and the back key do nothing during a swap, so a button on a panel that is still moving
  // cannot be hit.
  if (isMovingLocalPanel) {
    MoveLocalPanels(dt);
    return;
  }
  if (backPressed) {
    GlobalSettings::PlaySound(buttonSound.get());
    Close();
    return;
  }
  if (e.input().GetMouseButtonDown(0)) HandlePress();
}

void RateMePrompt::Slide(float dt) {
  // isOnScreen gives the direction of the slide. A true result ends the movement, and from then on
  // Update goes on to panels and input.
  if (StepPopupSlide(transform(), activePosReference.get(), curTimeToMovePanel, timeToMovePanel, isOnScreen, dt))
    isMovingPanel = false;
}

void RateMePrompt::MoveLocalPanels(float dt) {
  const float old = curTimeMoveLocalPanel;
  curTimeMoveLocalPanel -= dt;
  engine::Transform* arriving = PanelOf(rateMeStage);
  // Contact and Rate are reached only from the first question, so its panel is the one leaving.
  // Thanks can follow several stages, so there the previous stage decides.
  engine::Transform* leaving = rateMeStage == RateMeStage::Thanks ? PanelOf(prevRateMeStage) : likePromptPanel.get();
  const glm::vec3 inView = localActivePos;
  const glm::vec3 outOfView = localActivePos - glm::vec3(kPanelOutOfView, 0.0f, 0.0f);
  // The last step sets the exact places instead of an interpolated one, so no panel stops short of
  // its position.
  if (curTimeMoveLocalPanel <= 0.0f) {
    if (leaving) leaving->localPosition = outOfView;
    if (arriving) arriving->localPosition = inView;
    isMovingLocalPanel = false;
    return;
  }
  // Takes the time left before this frame was subtracted. One weight drives both panels in
  // opposite directions: at 0.25 the leaving panel is 25 units to the left and the arriving one
  // 75.
  const float e = SlideWeight(old, timeMoveLocalPanel);
  if (leaving) leaving->localPosition = LerpClamped(inView, outOfView, e);
  if (arriving) arriving->localPosition = LerpClamped(outOfView, inView, e);
}

void RateMePrompt::HandlePress() {
  const engine::Camera* cam = engine::Camera::main();
  // A test with side effects: a hit also plays the sound and tints the button. The else-if chains
  // below stop at the first hit, so one press sets off at most one button.
  auto hit = [&](const engine::Ref<engine::Transform>& button) {
    if (!UIHelpers::CheckInputHit(cam, button.get())) return false;
    GlobalSettings::PlaySound(buttonSound.get());
    TintButton(button.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    return true;
  };
  switch (rateMeStage) {
    case RateMeStage::Initial:
      if (hit(confirmButton))
        ChangePanel(RateMeStage::Rate);
      else if (hit(denyButton))
        ChangePanel(RateMeStage::Contact);
      break;
    case RateMeStage::FastDialog:
      if (hit(fastRateMeButton)) {
        // Has to be read before MarkShown below sets the flag, or the first use would already go
        // to the URL.
        if (GlobalSettings::RatePromptShown())
          GlobalSettings::ShowRateMeURL();
        else
          GlobalSettings::ShowRateMe();
        MarkShown();
        ThanksAfterPause();
      } else if (hit(fastContactButton)) {
        GlobalSettings::Contact();
        MarkShown();
        ThanksAfterPause();
      } else if (hit(fastBackButton)) {
        // Leaves the shown flag alone, unlike the two answers above.
        Close();
      }
      break;
    case RateMeStage::Contact:
      if (hit(contactButton)) {
        GlobalSettings::Contact();
        ThanksAfterPause();
      } else if (hit(dontContactButton)) {
        MarkShown();
        Close();
      }
      break;
    case RateMeStage::Rate:
      if (hit(rateButton)) {
        GlobalSettings::ShowRateMe();
        MarkShown();
        ThanksAfterPause();
      } else if (hit(cancelButton)) {
        // Cancelling counts as an answer and sets the shown flag, whereas "ask me later" below
        // closes without touching it.
        MarkShown();
        Close();
      } else if (hit(askMeLaterButton)) {
        Close();
      }
      break;
    case RateMeStage::Thanks:
      if (hit(thanksButton)) Close();
      break;
    case RateMeStage::Done: break;
  }
}

void RateMePrompt::ChangePanel(RateMeStage next) {
  curTimeMoveLocalPanel = timeMoveLocalPanel;
  // The old stage must be saved before rateMeStage is overwritten, since MoveLocalPanels needs it
  // to find the panel that leaves for Thanks.
  prevRateMeStage = rateMeStage;
  isMovingLocalPanel = true;
  rateMeStage = next;
}

// Stage and timers change at once, but the old panel stays in view until thanksPromptDelay has
// passed, because Update returns early during the pause.
void RateMePrompt::ThanksAfterPause() {
  ChangePanel(RateMeStage::Thanks);
  curThanksPromptDelay = thanksPromptDelay;
}

void RateMePrompt::MarkShown() { GlobalSettings::SetRatePromptShown(true); }

// HideMenu does not touch the dark overlay, so a caller that uses it directly has to hide the
// overlay itself.
void RateMePrompt::Close() {
  if (darkOverlay) darkOverlay->HideOverlay();
  HideMenu();
}

void RateMePrompt::HideMenu() {
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  // Closing starts the timer at 0, where opening starts it at timeToMovePanel.
  curTimeToMovePanel = 0.0f;
  isMovingPanel = true;
  // Gives up the back key and presses at once, while Update still finishes the slide because
  // isMovingPanel is set.
  isOnScreen = false;
  // Counterpart of Open in Initialise; without it the prompt would stay registered as an open
  // overlay after closing.
  engine::Engine::Get().overlays().Remove(gameObject());
  if (ThemeSelectHost* menu = menuController.get()) menu->MoveThemeSelectIn(0.7f);
}

void RateMePrompt::SetScaleLevel(int scaleLevel) {
  engine::Transform& t = transform();
  // A zero origScale means it has not been recorded yet. Each level multiplies this first scale,
  // so calls do not add up: level 1 and then level 3 gives 2.25 times, not 5.625.
  if (origScale == glm::vec3(0.0f)) origScale = t.localScale;
  switch (scaleLevel) {
    case 1: t.localScale = origScale * 2.5f; break;
    case 2: t.localScale = origScale * 1.75f; break;
    case 3: t.localScale = origScale * 2.25f; break;
    // Other levels keep the scale the prompt has now, which may come from an earlier call.
    default: break;
  }
}

// Ties the component and its fields to the names the registry knows them by. Only references and
// the three durations are listed; running state such as rateMeStage and the countdown timers is
// set in code.
void RegisterRatePrompt(engine::ComponentRegistry& registry) {
  registry.Register<RateMePrompt>("RateMePrompt")
      .Field("menuController", &RateMePrompt::menuController)
      .Field("activePosReference", &RateMePrompt::activePosReference)
      .Field("likePromptPanel", &RateMePrompt::likePromptPanel)
      .Field("fastRateMePanel", &RateMePrompt::fastRateMePanel)
      .Field("rateUsPanel", &RateMePrompt::rateUsPanel)
      .Field("contactPanel", &RateMePrompt::contactPanel)
      .Field("thanksPanel", &RateMePrompt::thanksPanel)
      .Field("darkOverlay", &RateMePrompt::darkOverlay)
      .Field("confirmButton", &RateMePrompt::confirmButton)
      .Field("denyButton", &RateMePrompt::denyButton)
      .Field("fastRateMeButton", &RateMePrompt::fastRateMeButton)
      .Field("fastContactButton", &RateMePrompt::fastContactButton)
      .Field("fastBackButton", &RateMePrompt::fastBackButton)
      .Field("rateButton", &RateMePrompt::rateButton)
      .Field("cancelButton", &RateMePrompt::cancelButton)
      .Field("askMeLaterButton", &RateMePrompt::askMeLaterButton)
      .Field("contactButton", &RateMePrompt::contactButton)
      .Field("dontContactButton", &RateMePrompt::dontContactButton)
      .Field("thanksButton", &RateMePrompt::thanksButton)
      .Field("buttonSound", &RateMePrompt::buttonSound)
      .Field("timeToMovePanel", &RateMePrompt::timeToMovePanel)
      .Field("timeMoveLocalPanel", &RateMePrompt::timeMoveLocalPanel)
      .Field("thanksPromptDelay", &RateMePrompt::thanksPromptDelay);
}
