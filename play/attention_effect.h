// AttentionEffect: an effect that moves a control now and then to draw the eye; a screen restarts
// its quiet phase when the control has just arrived (the result card's offer button, for one).
#pragma once

class AttentionEffect {
 public:
  virtual ~AttentionEffect() = default;
  virtual void Reset() = 0;
};

namespace engine {
class GameObject;
}

// Restarts every attention effect on the object and its children.
void ResetAttentionEffects(engine::GameObject& object);
