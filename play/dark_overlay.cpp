// The dimming layer behind every popup.
#include "play/dark_overlay.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

// Show and hide only set up state; Update then runs the delay, the fade and the final deactivation
// from isShowing, isAnimating and the timers. Whichever of the two is called first runs Init,
// which takes the colour to fade to from the material. A second show while showing sets a flag
// that absorbs one later hide.
void DarkOverlay::Init() {
  overlayRenderer = GetComponent<engine::Renderer>();
  // A private copy, so the shared material (and every other user of it) keeps its colour.
  std::shared_ptr<engine::Material> base = darkOverlayMaterial;
  if (!base && overlayRenderer) base = overlayRenderer->sharedMaterial();
  darkOverlayMaterial = base ? base->Copy() : std::make_shared<engine::Material>();
  if (overlayRenderer) overlayRenderer->SetSharedMaterial(darkOverlayMaterial);
  origOverlayColor = darkOverlayMaterial->GetColor("_Color");
  inactiveOverlayColor = glm::vec4(glm::vec3(origOverlayColor), 0.0f);
  isInitialised = true;
}

void DarkOverlay::ShowOverlay() {
  if (!isInitialised) Init();
  // Nesting is a flag, not a count: after two shows the first hide only clears it and the second
  // hides, and a third show adds nothing.
  if (isShowing) {
    wasAlreadyShowing = true;
    return;
  }
  SetRendererOn(true);
  curTimeToShow = timeToShow;
  SetColliderOn(true);
  isAnimating = true;
  isShowing = true;
  // Needed because Update deactivates the object at the end of a hide.
  gameObject().SetActive(true);
  SetColor(inactiveOverlayColor);
  preShowTimer = 0.0f;
}

void DarkOverlay::HideOverlay() {
  if (!isInitialised) Init();
  if (wasAlreadyShowing) {
    wasAlreadyShowing = false;
    return;
  }
  curTimeToShow = timeToShow;
  // Taps reach the scene again as soon as hiding starts, not when the countdown ends.
  SetColliderOn(false);
  isAnimating = true;
  isShowing = false;
  // The dimming disappears at once; the countdown in Update only postpones deactivation by
  // timeToShow.
  SetRendererOn(false);
  SetColor(origOverlayColor);
}

void DarkOverlay::Update() {
  if (!isAnimating) return;
  const float dt = engine::Engine::Get().time().deltaTime;
  if (isShowing) {
    preShowTimer += dt;
    if (preShowTimer < preShowDelay) return;
    // The fade fraction comes from the time left before this frame's step.
    const float fraction = timeToShow > 0.0f ? curTimeToShow / timeToShow : 0.0f;
    curTimeToShow -= dt;
    if (curTimeToShow <= 0.0f) {
      SetColor(origOverlayColor);
      isAnimating = false;
    } else {
      // The fraction is the share of the fade still to go: with 0.1 of 0.25 seconds left it is
      // 0.4, so the alpha stands at 60 percent of the original.
      SetColor(origOverlayColor + (inactiveOverlayColor - origOverlayColor) * fraction);
    }
    return;
  }
  curTimeToShow -= dt;
  if (curTimeToShow <= 0.0f) {
    SetColor(inactiveOverlayColor);
    isAnimating = false;
    gameObject().SetActive(false);
  }
}

void DarkOverlay::SetColor(const glm::vec4& c) {
  if (darkOverlayMaterial) darkOverlayMaterial->SetColor("_Color", c);
}

void DarkOverlay::SetRendererOn(bool on) {
  if (overlayRenderer) overlayRenderer->SetEnabled(on);
}

void DarkOverlay::SetColliderOn(bool on) {
  if (engine::Collider* c = darkOverlayCollider.get()) c->SetEnabled(on);
}
