// The bump and the wiggle, each driven by its own per-frame step.
#include "menus/attention_effects.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"

// Animates two idle effects from frame time: a positional bump and a rotational wiggle. Each
// component remembers a rest pose and computes every animated pose from it, so errors do not build
// up from frame to frame. The rest pose must therefore be captured, in OnEnable or Start, before
// the first Update.
glm::quat WiggleRotation(const glm::quat& rest, float p, float amplitudeDegrees) {
  const float angle = glm::radians(amplitudeDegrees * std::sin(30.0f * p));
  const glm::quat target = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)) * rest;
  return glm::slerp(rest, target, std::sin(glm::pi<float>() * p));
}

void PositionClickableJiggle::OnEnable() {
  origPosition = transform().localPosition;
  // A random starting point in the break keeps objects enabled together from bumping in step.
  timer = engine::Engine::Get().random().Range(0.0f, breakTime);
  moving = false;
}

void PositionClickableJiggle::ResetPosition() { origPosition = transform().position(); }

void PositionClickableJiggle::Update() {
  // Half a sine wave: with moveTime 0.5, a timer of 0.25 gives sin(pi/2) = 1, the full offset.
  if (moving) transform().localPosition = origPosition + addedPosition * std::sin(timer / moveTime * glm::pi<float>());
  timer += engine::Engine::Get().time().deltaTime;
  if (!moving && timer > breakTime) {
    moving = true;
    timer = 0.0f;
  } else if (moving && timer > moveTime) {
    moving = false;
    timer = 0.0f;
  }
}

void IconJiggle::Start() {
  currentTimeJiggle = iconTimeJiggle;
  origIconRotation = transform().rotation();
}

void IconJiggle::Reset() {
  currentTimeJiggle = iconTimeJiggle;
  transform().SetRotation(origIconRotation);
  iconJiggling = false;
}

void IconJiggle::Update() {
  // One countdown times both the wiggle and the pause. With iconTimeJiggle 1, a remaining 0.75
  // during a wiggle means a quarter of the way through.
  const float t = currentTimeJiggle;
  if (iconJiggling && t > 0.0f) {
    transform().SetRotation(WiggleRotation(origIconRotation, 1.0f - t / iconTimeJiggle, 4.0f));
  } else if (iconJiggling) {
    currentTimeJiggle = iconTimeJiggle;
    transform().SetRotation(origIconRotation);
    iconJiggling = false;
  } else if (t <= 0.0f) {
    // The wiggle begins with a full countdown, and the subtraction below already counts this
    // frame, so the first pose drawn is slightly past rest.
    currentTimeJiggle = iconTimeJiggle;
    iconJiggling = true;
  }
  currentTimeJiggle -= engine::Engine::Get().time().deltaTime;
}

void RegisterAttentionEffects(engine::ComponentRegistry& registry) {
  registry.Register<PositionClickableJiggle>("PositionClickableJiggle")
      .Field("addedPosition", &PositionClickableJiggle::addedPosition)
      .Field("breakTime", &PositionClickableJiggle::breakTime)
      .Field("moveTime", &PositionClickableJiggle::moveTime);
  registry.Register<IconJiggle>("IconJiggle").Field("iconTimeJiggle", &IconJiggle::iconTimeJiggle);
}
