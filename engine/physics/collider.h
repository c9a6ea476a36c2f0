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

 private:
  // The bounds as last computed, with the box and world matrix they came from: most colliders
  // stand still, and the trigger step asks for every one each frame.
  struct BoundsCache {
    std::uint64_t worldStamp = 0;
    glm::vec3 center{0.0f}, size{0.0f};
    glm::vec3 min{0.0f}, max{0.0f};
  };
  mutable BoundsCache bounds_;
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
  using WeakPair = std::pair<std::weak_ptr<Component>, std::weak_ptr<Component>>;
  struct Box {
    Collider* collider;
    glm::vec3 min, max;
  };
  std::vector<WeakPair> touching_;
  // Kept between steps so a frame allocates nothing.
  std::vector<Box> boxes_;
  std::vector<std::size_t> triggers_;  // indices into boxes_
  std::vector<std::pair<const Component*, const Component*>> wasTouching_;
  std::vector<WeakPair> now_;
  std::vector<std::pair<Collider*, Collider*>> entered_;
};

}  // namespace engine
