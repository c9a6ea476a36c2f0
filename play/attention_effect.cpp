// Restarting the attention effects of a control.
#include "play/attention_effect.h"

#include "engine/core/object.h"

// Walks the object and its descendants depth first, resetting each component that also derives
// from AttentionEffect, as dynamic_cast finds out.
void ResetAttentionEffects(engine::GameObject& object) {
  for (const auto& c : object.components())
    if (auto* effect = dynamic_cast<AttentionEffect*>(c.get())) effect->Reset();
  for (engine::Transform* child : object.transform().children()) ResetAttentionEffects(child->gameObject());
}
