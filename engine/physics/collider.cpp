// Ray casts against box colliders and trigger contacts.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/engine.h"

namespace engine {

// Answers ray and contact questions for box colliders. Rays are taken into the box's local space,
// so a rotated box is hit by its true shape, while contacts compare world axis-aligned bounds,
// which can be larger than a rotated box. Those bounds are cached until the transform's stamp, the
// center or the size changes. The tracker keeps the touching pairs from one step to the next and
// dispatches only the new ones.
void Collider::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
  const std::uint64_t stamp = transform().worldStamp();
  BoundsCache& b = bounds_;
  // Compared by bits: any change at all computes the bounds again, as if nothing were kept.
  if (b.worldStamp != stamp || std::memcmp(&b.center, &center, sizeof center) != 0 ||
      std::memcmp(&b.size, &size, sizeof size) != 0) {
    glm::mat4 m = transform().localToWorldMatrix();
    // Starts inverted, so the first corner replaces both limits.
    b.min = glm::vec3(std::numeric_limits<float>::max());
    b.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the side on x, y and z: i = 5 (binary 101) is the +x, -y, +z
      // corner.
      glm::vec3 corner = center + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
      b.min = glm::min(b.min, w);
      b.max = glm::max(b.max, w);
    }
    b.worldStamp = stamp;
    b.center = center;
    b.size = size;
  }
  mn = b.min;
  mx = b.max;
}

std::optional<float> Collider::Intersect(const Ray& ray, float maxDistance) const {
  glm::mat4 toLocal = transform().worldToLocalMatrix();
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  // The zero w leaves out the translation. The result must not be normalized, or the returned
  // distance would no longer fit the world ray.
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  // Starting at 0 ignores what lies behind the origin; a ray that begins inside the box returns 0.
  float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray either misses for good or is not limited by this
    // axis, and the division below is avoided.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    // Entry and exit for this axis: faces at -1 and 1, origin -3 and direction 1 give 2 and 4. The
    // box is hit when the ranges of all axes overlap.
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  // The local parameter equals the world one: the direction was mapped linearly.
  if (tmin > maxDistance) return std::nullopt;
  return tmin;
}

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  Scene* scene = Engine::Get().activeScene();
  if (!scene) return hits;
  for (Collider* c : scene->colliders()) {
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroyed()) continue;
    if (auto t = c->Intersect(ray, maxDistance)) hits.push_back({c, ray.GetPoint(*t), *t});
  }
  // Nearest first; hits at equal distance keep the scene's collider order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) {
  auto hits = RaycastAll(ray, maxDistance);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace Physics

void TriggerTracker::Step(Scene& scene) {
  boxes_.clear();
  triggers_.clear();
  for (Collider* c : scene.colliders()) {
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroyed()) continue;
    // Pushed before the box is added, so size() is the index that box is about to get.
    if (c->isTrigger) triggers_.push_back(boxes_.size());
    Box& box = boxes_.emplace_back();
    box.collider = c;
    c->WorldBounds(box.min, box.max);
  }
  // Pairs without a trigger are never reported: only the pairs that hold one are tested, in
  // the same order as over all pairs (i ascending, then j).
  wasTouching_.clear();
  // A collider that is gone locks to null and so matches no current one.
  for (auto& p : touching_) wasTouching_.emplace_back(p.first.lock().get(), p.second.lock().get());
  auto wasTouching = [&](const Component* a, const Component* b) {
    for (auto& [pa, pb] : wasTouching_)
      if ((pa == a && pb == b) || (pa == b && pb == a)) return true;
    return false;
  };
  now_.clear();
  entered_.clear();
  auto test = [&](std::size_t i, std::size_t j) {
    Collider* a = boxes_[i].collider;
    Collider* b = boxes_[j].collider;
    if (&a->gameObject() == &b->gameObject()) return;
    bool overlap = true;
    // Bounds that merely share a face count as touching.
    for (int k = 0; k < 3 && overlap; ++k)
      overlap = boxes_[i].min[k] <= boxes_[j].max[k] && boxes_[j].min[k] <= boxes_[i].max[k];
    if (!overlap) return;
    now_.emplace_back(a->weak_from_this(), b->weak_from_this());
    if (!wasTouching(a, b)) entered_.emplace_back(a, b);
  };
  std::size_t nextTrigger = 0;  // the first trigger after i
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    while (nextTrigger < triggers_.size() && triggers_[nextTrigger] <= i) ++nextTrigger;
    // A trigger is tested against every later box, any other box against later triggers only, so
    // no pair comes up twice.
    if (boxes_[i].collider->isTrigger)
      for (std::size_t j = i + 1; j < boxes_.size(); ++j) test(i, j);
    else
      for (std::size_t t = nextTrigger; t < triggers_.size(); ++t) test(i, triggers_[t]);
  }
  touching_.swap(now_);
  // Runs last, when touching_ already holds this step's pairs.
  for (auto& [a, b] : entered_) scene.DispatchTriggerEnter(*a, *b);
}

}  // namespace engine
