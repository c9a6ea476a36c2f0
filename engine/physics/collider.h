// Box colliders, ray casts against them and trigger contacts between them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // local box size, scaled by the transform

  // World-space axis-aligned bounds of the box.
  void WorldBounds(glm::vec3& min, glm::vec3& max) const;
  // Distance along the ray to the box, if it is hit within maxDistance.
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const;
};

class BoxCollider : public Collider {};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
  Transform& transform() const { return collider->transform(); }
};

namespace Physics {
constexpr float Infinity = 1e30f;
// Nearest enabled collider of an active object along the ray, if any.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity);
}  // namespace Physics

// Tracks overlapping pairs where at least one collider is a trigger and raises OnTriggerEnter
// on both objects' components when a pair starts to overlap.
class TriggerTracker {
 public:
  void Step(Scene& scene);
  void Clear() { touching_.clear(); }

 private:
  std::vector<std::pair<std::weak_ptr<Component>, std::weak_ptr<Component>>> touching_;
};

}  // namespace engine
