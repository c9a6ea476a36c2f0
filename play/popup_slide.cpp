// The popup cards' shared slide step.
#include "play/popup_slide.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

// Eases a card one frame between its anchor, moved in front of the overlays beneath it, and the
// point off to the left. The caller owns timeLeft, sets it to total to start a slide, and stops
// calling once true comes back.
bool StepPopupSlide(engine::Transform& card, const engine::Transform* anchor, float& timeLeft, float total,
                    bool onScreen, float dt) {
  // Taken before the step: with 0.1 of 0.2 seconds left the weight is 1 - 0.25 = 0.75.
  const float weight = SlideWeight(timeLeft, total);
  timeLeft -= dt;
  const glm::vec3 at = PopupAnchorPoint(card, anchor ? anchor->position() : card.position());
  const glm::vec3 away = OffScreenLeftOf(at);
  if (timeLeft <= 0.0f) {
    card.SetPosition(onScreen ? at : away);
    return true;
  }
  card.SetPosition(onScreen ? LerpClamped(away, at, weight) : LerpClamped(at, away, weight));
  return false;
}

glm::vec3 PopupAnchorPoint(const engine::Transform& card, const glm::vec3& anchor) {
  return engine::Engine::Get().overlays().InFront(card.gameObject(), anchor, engine::Camera::main());
}
