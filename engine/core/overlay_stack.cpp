// The overlay stack: who owns the input, and how far in front of the others a card stands.
#include "engine/core/overlay_stack.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace engine {

namespace {

// Clear air between a card and the one beneath it, in world units.
constexpr float kGap = 0.05f;

bool Present(const Ref<GameObject>& card) {
  const GameObject* o = card.get();
  return o && !o->isDestroyed();
}

// The nearest and farthest depths (along the camera's forward axis) of what the card draws.
struct DepthSpan {
  float nearest = std::numeric_limits<float>::max();
  float farthest = std::numeric_limits<float>::lowest();
  bool empty() const { return nearest > farthest; }
};

DepthSpan SpanOf(const GameObject& card, const glm::vec3& eye, const glm::vec3& forward) {
  DepthSpan span;
  auto take = [&](const glm::vec3& p) {
    const float d = glm::dot(p - eye, forward);
    span.nearest = std::min(span.nearest, d);
    span.farthest = std::max(span.farthest, d);
  };
  for (const MeshRenderer* r : card.GetComponentsInChildren<MeshRenderer>()) {
    const MeshFilter* f = r->GetComponent<MeshFilter>();
    if (!r->enabled() || !f || !f->mesh) continue;
    glm::vec3 lo, hi;
    f->mesh->Bounds(lo, hi);
    const glm::mat4 m = r->transform().localToWorldMatrix();
    for (int i = 0; i < 8; ++i)
      take(glm::vec3(m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f)));
  }
  // Texts are flat: their place is their depth.
  for (const SdfText* t : card.GetComponentsInChildren<SdfText>()) take(t->transform().position());
  for (const TextMesh* t : card.GetComponentsInChildren<TextMesh>()) take(t->transform().position());
  return span;
}

}  // namespace

void OverlayStack::Open(GameObject& card) {
  Remove(card);
  entries_.push_back(Entry{card.ref(), true});
}

void OverlayStack::Release(const GameObject& card) {
  for (Entry& e : entries_)
    if (e.card.get() == &card) e.holdsInput = false;
}

void OverlayStack::Remove(const GameObject& card) {
  std::erase_if(entries_, [&](const Entry& e) { return e.card.get() == &card || !Present(e.card); });
}

bool OverlayStack::Contains(const GameObject& card) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.card.get() == &card && Present(e.card); });
}

std::size_t OverlayStack::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return Present(e.card);
  }));
}

GameObject* OverlayStack::Owner() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->holdsInput && Present(it->card)) return it->card.get();
  return nullptr;
}

void OverlayStack::BeginFrame() {
  std::erase_if(entries_, [](const Entry& e) { return !Present(e.card); });
  GameObject* owner = Owner();
  frameOwned_ = owner != nullptr;
  frameOwner_ = owner ? owner->ref() : Ref<GameObject>();
}

bool OverlayStack::Allows(const GameObject* object) const {
  if (!frameOwned_) return true;
  // An owner that went away during the frame keeps the frame's input to itself.
  const GameObject* owner = frameOwner_.get();
  return owner && object && object->transform().IsChildOf(owner->transform());
}

glm::vec3 OverlayStack::InFront(const GameObject& card, const glm::vec3& at, const Camera* camera) const {
  if (!camera) return at;
  const auto self = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.card.get() == &card; });
  if (self == entries_.end()) return at;
  const glm::vec3 eye = camera->transform().position();
  const glm::vec3 forward = camera->transform().forward();
  // The nearest thing drawn by the overlays beneath.
  float beneath = std::numeric_limits<float>::max();
  for (auto it = entries_.begin(); it != self; ++it) {
    const GameObject* below = it->card.get();
    if (!Present(it->card) || !below->activeInHierarchy()) continue;
    const DepthSpan s = SpanOf(*below, eye, forward);
    if (!s.empty()) beneath = std::min(beneath, s.nearest);
  }
  if (beneath == std::numeric_limits<float>::max()) return at;
  const DepthSpan own = SpanOf(card, eye, forward);
  const float origin = glm::dot(card.transform().position() - eye, forward);
  const float behindOrigin = own.empty() ? 0.0f : std::max(0.0f, own.farthest - origin);
  const float limit = std::max(beneath - behindOrigin - kGap, camera->nearClipPlane);
  const float depth = glm::dot(at - eye, forward);
  if (depth <= limit) return at;
  // Along the line of sight, so the card keeps its place on screen.
  if (camera->orthographic || depth <= 0.0f) return at - forward * (depth - limit);
  return eye + (at - eye) * (limit / depth);
}

}  // namespace engine
