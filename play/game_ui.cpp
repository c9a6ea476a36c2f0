// The play scene's button bar.
#include "play/game_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"

namespace {

// The button's own material (a copy, so tinting one button never tints another).
engine::Material* ButtonMaterial(const engine::Transform* button) {
  // A missing button or renderer gives null, which ColourOf turns into white and Tint ignores, so
  // callers need no checks of their own.
  if (!button) return nullptr;
  engine::Renderer* r = button->gameObject().GetComponent<engine::Renderer>();
  return r ? &r->material() : nullptr;
}

glm::vec4 ColourOf(const engine::Transform* button) {
  engine::Material* m = ButtonMaterial(button);
  return m ? m->GetColor("_Color") : glm::vec4(1.0f);
}

void Tint(engine::Transform* button, const glm::vec4& colour) {
  if (engine::Material* m = ButtonMaterial(button)) m->SetColor("_Color", colour);
}

}  // namespace

// Leaves recievingInputButHint as it was; the hint test accepts either flag.
void GameUI::EnableUI() { recievingInput = true; }

// Clears both flags, so the hint button is shut off even after DisableUIMinusHint.
void GameUI::DisableUI() {
  recievingInput = false;
  recievingInputButHint = false;
}

void GameUI::DisableUIMinusHint() {
  recievingInput = false;
  recievingInputButHint = true;
}

void GameUI::DisableFastForwardButton() {
  // The controller may get here before this bar's start step: take the normal colour first.
  CaptureButtonColours();
  fastForwardDisabled = true;
  glm::vec4 c = ColourOf(buttonFastForward.get());
  // Darkens the colour the button has now and makes it opaque: a channel of 1.0 becomes 0.8, and a
  // second call would make it 0.64.
  Tint(buttonFastForward.get(), glm::vec4(glm::vec3(c) * 0.8f, 1.0f));
}

void GameUI::LoadThemeUI() { (void)GameSaveState::Instance().CurrentGameTheme(); }

void GameUI::Start() {
  buttonTimers.clear();
  buttonsToRecolor.clear();
  CaptureButtonColours();
  LoadThemeUI();
}

void GameUI::CaptureButtonColours() {
  // Captures once only. Otherwise Start, running after DisableFastForwardButton, would record the
  // dimmed colour as the normal one.
  if (coloursCaptured_) return;
  coloursCaptured_ = true;
  // This one colour is the resting colour for every restored button, and the pressed colour comes
  // from the replay button, so the bar's buttons need to share a base colour.
  buttonInitialColor = ColourOf(buttonFastForward.get());
  buttonPressedColor = glm::vec4(glm::vec3(ColourOf(buttonReplay.get())) * 1.1f, 1.0f);
}

void GameUI::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  for (std::size_t i = 0; i < buttonTimers.size();) {
    buttonTimers[i] -= dt;
    if (buttonTimers[i] <= 0.0f) {
      Tint(buttonsToRecolor[i].get(), buttonInitialColor);
      // Both lists lose the same index to stay paired. The next entry then slides into slot i,
      // which is why i advances only when nothing is erased.
      buttonTimers.erase(buttonTimers.begin() + static_cast<std::ptrdiff_t>(i));
      buttonsToRecolor.erase(buttonsToRecolor.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }

  const engine::Input& input = engine::Engine::Get().input();
  // Presses are handled after the countdown, so a new tint gets its full time instead of losing
  // this frame's dt.
  if (input.GetMouseButtonDown(0)) HandlePress();

  // The hold ends on any release, whether or not the bar still takes input.
  if (input.GetMouseButtonUp(0) && !fastForwardDisabled && hasPressedFastForward) {
    Tint(buttonFastForward.get(), buttonInitialColor);
    // Cleared before the event goes out, so each press of fast forward gives at most one
    // deactivation.
    hasPressedFastForward = false;
    fastForwardDeactivated();
  }
}

void GameUI::HandlePress() {
  const engine::Camera* cam = engine::Camera::main();
  auto hit = [cam](const engine::Ref<engine::Transform>& b) { return UIHelpers::CheckInputHit(cam, b.get()); };

  if (recievingInput) {
    // The chain lets one press trigger at most one of these buttons, with the menu tested first.
    if (hit(buttonMenu)) {
      Press(buttonMenu);
      QueueRestore(buttonMenu);
      menuButtonPressed();
    } else if (!fastForwardDisabled && hit(buttonFastForward)) {
      Press(buttonFastForward);  // its colour comes back on release
      hasPressedFastForward = true;
      fastForwardActivated();
    } else if (hit(buttonReplay)) {
      Press(buttonReplay);
      // Hint mode is cleared before the scene reloads, so the replayed level does not start as a
      // hint replay.
      GameSaveState::Instance().CheckAndClearHintMode();
      QueueRestore(buttonReplay);
      GlobalSettings::PlaySound(buttonSound.get());
      engine::Engine::Get().LoadScene("SceneGame");
    } else if (hit(buttonLevelEditor)) {
      AdsManager::HideBannerAd();
      engine::Engine::Get().LoadScene("SceneLevelEditor");
    } else if (hit(buttonForceHints)) {
      GameSaveState::Instance().SetLevelHasChanged();
      engine::LogLine("Marked hints to be recorded");
    }
  }

  // Kept outside the chain because the hint button must also work after DisableUIMinusHint. While
  // hint mode is on, further presses are ignored.
  if ((recievingInput || recievingInputButHint) && hit(buttonHint) && !GameSaveState::Instance().GetHintMode()) {
    Press(buttonHint);
    QueueRestore(buttonHint);
    hintButtonPressed();
  }
}

void GameUI::Press(const engine::Ref<engine::Transform>& button) {
  Tint(button.get(), buttonPressedColor);
  GlobalSettings::PlaySound(buttonSound.get());
}

void GameUI::QueueRestore(const engine::Ref<engine::Transform>& button) {
  // The two pushes belong together: Update pairs timer and button by index.
  buttonTimers.push_back(timeToRecolor);
  buttonsToRecolor.push_back(button);
}
