// The rising "+1" text.
#include "play/floating_text_riser.h"

#include "engine/core/engine.h"
#include "engine/render/text.h"

void FloatingTextRiser::Start() {
  startPos = transform().position();
  theText = GetComponent<engine::SdfText>();
  // A rise asked for before this start step (the object was inactive until then) keeps showing.
  if (!floating) gameObject().SetActive(false);
}

void FloatingTextRiser::StartFloat() {
  gameObject().SetActive(true);
  floating = true;
}

void FloatingTextRiser::Update() {
  if (!floating) return;
  const float dt = engine::Engine::Get().time().deltaTime;
  transform().Translate(transform().up() * riseSpeed * dt);
  floatTimer += dt;
  if (floatTimer > floatDelay) {
    floating = false;
    floatTimer = 0.0f;
    gameObject().SetActive(false);
  }
}
