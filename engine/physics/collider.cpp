// Ray casts against box colliders and trigger contacts.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace engine {

void Collider::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
  glm::mat4 m = transform().localToWorldMatrix();
  mn = glm::vec3(std::numeric_limits<float>::max());
  mx = glm::vec3(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = center + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
}

std::optional<float> Collider::Intersect(const Ray& ray, float maxDistance) const {
  glm::mat4 toLocal = transform().worldToLocalMatrix();
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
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
  std::vector<Collider*> colliders;
  for (Collider* c : scene.colliders())
    if (c->isActiveAndEnabled() && !c->gameObject().isDestroyed()) colliders.push_back(c);
  std::vector<glm::vec3> mins(colliders.size()), maxs(colliders.size());
  for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->WorldBounds(mins[i], maxs[i]);

  auto wasTouching = [&](Component* a, Component* b) {
    for (auto& p : touching_) {
      auto pa = p.first.lock(), pb = p.second.lock();
      if ((pa.get() == a && pb.get() == b) || (pa.get() == b && pb.get() == a)) return true;
    }
    return false;
  };
  std::vector<std::pair<std::weak_ptr<Component>, std::weak_ptr<Component>>> now;
  std::vector<std::pair<Collider*, Collider*>> entered;
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      Collider* a = colliders[i];
      Collider* b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      bool overlap = true;
      for (int k = 0; k < 3 && overlap; ++k) overlap = mins[i][k] <= maxs[j][k] && mins[j][k] <= maxs[i][k];
      if (!overlap) continue;
      now.emplace_back(a->weak_from_this(), b->weak_from_this());
      if (!wasTouching(a, b)) entered.emplace_back(a, b);
    }
  touching_ = std::move(now);
  for (auto& [a, b] : entered) scene.DispatchTriggerEnter(*a, *b);
}

}  // namespace engine
