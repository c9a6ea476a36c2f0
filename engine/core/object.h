// Scene objects, their transforms and the component base class with its lifecycle hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"

namespace engine {

class Scene;
class GameObject;
class Transform;
class Collider;
struct ComponentType;

// Base of every component. Lifecycle (see scene.h for the exact order):
// Awake once when first active, OnEnable/OnDisable on activation changes,
// Start once before the first Update, Update every frame while active and enabled,
// OnDestroy when the object is destroyed or the scene unloads.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Calls fn after delay seconds of game time, unless this component is destroyed first.
  void Invoke(float delay, std::function<void()> fn);
  void CancelInvoke();

  const ComponentType* type() const { return type_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t order_ = 0;  // creation order: the update order within a scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool updates_ = true;  // has an Update of its own: only these are walked every frame
};

// Whether T (or a base below Component) overrides Update; the others are skipped by the frame's
// update pass, which would only call the empty default on them.
template <class T>
constexpr bool OverridesUpdate() {
  return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}

// Position, rotation and scale relative to the parent; every object has exactly one.
class Transform : public Component {
 public:
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t i) const { return children_.at(i); }
  Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  // Changes whenever the world matrix does (never 0): what is derived from the matrix can be kept
  // until it changes.
  std::uint64_t worldStamp() const { return World().stamp; }
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;  // degrees, applied z then x then y
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;  // +z: into the screen
  glm::vec3 right() const;    // +x
  glm::vec3 up() const;       // +y

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  void Translate(const glm::vec3& d);                 // world space
  void Rotate(const glm::vec3& eulerDegrees);         // local space
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

 private:
  friend class GameObject;
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // The world matrix as last computed, with what it was computed from: it is computed again only
  // when this transform's local values, its parent or the parent's own world matrix change.
  struct WorldCache {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    const Transform* parent = nullptr;
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;  // 0: never computed
    glm::mat4 matrix{1.0f};
  };
  mutable WorldCache world_;
  const WorldCache& World() const;
  const WorldCache& ComputeWorld(const WorldCache* up) const;  // up: the parent's, or null
};

// Euler helpers shared by transforms and the scene loader (degrees, order z, x, y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string tag;
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool isTemplate() const { return template_; }
  bool isDestroyed() const { return destroyPending_; }

  template <class T>
  T* AddComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    c->updates_ = OverridesUpdate<T>();
    Attach(std::move(c), nullptr);
    return raw;
  }
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  void Attach(std::shared_ptr<Component> c, const ComponentType* type);
  void ActivationChanged(bool nowActive);

  Scene* scene_;
  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool template_ = false;
  bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
