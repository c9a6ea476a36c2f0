// Button tints on each button's own material.
#include "play/button_tint.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

// Reading and tinting share one lookup, from the button to its renderer to that renderer's
// material. It yields null when the button or renderer is missing, so reading falls back to white
// and tinting does nothing.
engine::Material* ButtonMaterial(const engine::Transform* button) {
  if (!button) return nullptr;
  engine::Renderer* r = button->gameObject().GetComponent<engine::Renderer>();
  return r ? &r->material() : nullptr;
}

}  // namespace

glm::vec4 ButtonColour(const engine::Transform* button) {
  engine::Material* m = ButtonMaterial(button);
  return m ? m->GetColor("_Color") : glm::vec4(1.0f);
}

void TintButton(const engine::Transform* button, const glm::vec4& colour) {
  if (engine::Material* m = ButtonMaterial(button)) m->SetColor("_Color", colour);
}
