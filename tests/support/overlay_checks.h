// Where two cards stand along the camera's line of sight, and whether one is wholly in front of
// the other where they meet on screen.
#pragma once

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace testing_support {

struct CardSpan {
  float nearest = std::numeric_limits<float>::max(), farthest = std::numeric_limits<float>::lowest();
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};  // on screen, pixels
  bool empty() const { return nearest > farthest; }
};

// What the card draws (its shown meshes and texts), seen through the camera.
inline CardSpan SpanOf(const engine::GameObject& card, const engine::Camera& camera) {
  CardSpan s;
  auto take = [&](const glm::vec3& p) {
    const glm::vec3 v = camera.WorldToScreenPoint(p);
    s.nearest = std::min(s.nearest, v.z);
    s.farthest = std::max(s.farthest, v.z);
    s.lo = glm::min(s.lo, glm::vec2(v));
    s.hi = glm::max(s.hi, glm::vec2(v));
  };
  for (const engine::MeshRenderer* r : card.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::MeshFilter* f = r->GetComponent<engine::MeshFilter>();
    if (!r->enabled() || !f || !f->mesh) continue;
    glm::vec3 lo, hi;
    f->mesh->Bounds(lo, hi);
    const glm::mat4 m = r->transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i)
      take(glm::vec3(m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f)));
  }
  for (const engine::SdfText* t : card.GetComponentsInChildren<engine::SdfText>()) take(t->transform().position());
  return s;
}

inline bool MeetOnScreen(const CardSpan& a, const CardSpan& b, float w, float h) {
  const glm::vec2 lo = glm::max(glm::max(a.lo, b.lo), glm::vec2(0.0f));
  const glm::vec2 hi = glm::min(glm::min(a.hi, b.hi), glm::vec2(w, h));
  return lo.x < hi.x && lo.y < hi.y;
}

// The front card is wholly nearer the camera than the back one.
inline bool WhollyInFront(const CardSpan& front, const CardSpan& back) { return front.farthest < back.nearest; }

}  // namespace testing_support
