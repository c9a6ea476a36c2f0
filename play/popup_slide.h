// The horizontal slide most popup cards use between their on-screen anchor and a point to its left.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

// How far to the world left a card waits off screen.
inline constexpr float kPopupSlideDistance = 25.0f;

inline glm::vec3 OffScreenLeftOf(const glm::vec3& anchor) { return anchor - glm::vec3(kPopupSlideDistance, 0, 0); }

// Eased weight of a slide with timeLeft of total seconds left (taken before this frame's step):
// 1 - (timeLeft / total)^2, clamped to 0..1.
inline float SlideWeight(float timeLeft, float total) {
  if (total <= 0.0f) return 1.0f;
  const float r = timeLeft / total;
  return std::clamp(1.0f - r * r, 0.0f, 1.0f);
}

inline glm::vec3 LerpClamped(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Where a card opened as an overlay stands for its anchor: in front of the overlays beneath it.
glm::vec3 PopupAnchorPoint(const engine::Transform& card, const glm::vec3& anchor);

// One frame of a card's slide towards its anchor point (onScreen) or the point 25 units to its left:
// the card is placed by the weight of the time left before this frame, or at its end once the
// time has run out, which is the frame this returns true. Without an anchor the card's own place
// stands for it.
bool StepPopupSlide(engine::Transform& card, const engine::Transform* anchor, float& timeLeft, float total,
                    bool onScreen, float dt);
