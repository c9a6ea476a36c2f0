// Attention effects: PositionClickableJiggle bumps an object out along an offset now and then;
// IconJiggle wiggles an icon about the view axis one second in two.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "play/attention_effect.h"

class PositionClickableJiggle : public engine::Component {
 public:
  glm::vec3 origPosition{1.0f, 1.0f, 1.0f};
  float timer = 0.0f;
  glm::vec3 addedPosition{1.0f, 0.0f, 0.0f};  // scene-set: the offset at the top of the bump
  float breakTime = 0.5f;                     // scene-set: rest between bumps
  float moveTime = 0.5f;                      // scene-set: length of a bump
  bool moving = false;

  void OnEnable() override;
  void Update() override;
  // Takes where the object stands now as its rest position.
  void ResetPosition();
};

class IconJiggle : public engine::Component, public AttentionEffect {
 public:
  bool iconJiggling = false;
  float currentTimeJiggle = 0.0f;
  float iconTimeJiggle = 1.0f;
  glm::quat origIconRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void Update() override;
  // Snaps back to rest and waits a full second before the next wiggle.
  void Reset() override;
};

// The wiggle's rotation p of the way through it (0..1): about the forward axis, by
// amplitude x sin(30 p) degrees, blended in and out by sin(pi p).
glm::quat WiggleRotation(const glm::quat& rest, float p, float amplitudeDegrees);

void RegisterAttentionEffects(engine::ComponentRegistry& registry);
