// A loaded scene: owns its objects and drives their lifecycle.
//
// Call order, which the game relies on:
//  - Loading creates every object and component and sets every field first; then, object by
//    object in file order (parents before children), each component of an active object gets
//    Awake() and, when enabled, OnEnable().
//  - Each frame: first Start() for every component queued since the last frame (in queue order),
//    then Update() for every started, active and enabled component in creation order. A component
//    created during the update phase gets its Start() and first Update() in the next frame.
//  - SetActive/SetEnabled call OnEnable/OnDisable at once (Awake first if it never ran).
//  - Destroy() only marks; the object and its children are torn down at the end of the frame
//    (OnDisable when enabled, then OnDestroy), children before their parents.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioSource;
class Camera;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // Creates an object; outside loading its components are awoken as they are added.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // "a/b/c" from a root, or a plain name searched depth-first over active and inactive objects.
  GameObject* Find(const std::string& pathOrName) const;
  std::vector<GameObject*> roots() const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (!o->isDestroyed() && o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&](T* t) { out.push_back(t); });
    return out;
  }
  // The same components in the same order, handed to f one by one (no list is made: the renderer
  // asks every frame).
  template <class T, class F>
  void ForEachObjectOfType(F&& f) const {
    for (auto& o : objects_)
      if (!o->isDestroyed() && o->activeInHierarchy())
        for (auto& c : o->components())
          if (auto* t = dynamic_cast<T*>(c.get())) f(t);
  }

  // Deep copy of an object (a scene object or a template) with its children; references into
  // the copied hierarchy are remapped to the copies, references outside it are kept.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // The copy of a component: the component at the same place on the copied object.
  template <class T>
  T& Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    return static_cast<T&>(CounterpartIn(copy, original));
  }
  template <class T>
  T& Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), position, rotation, parent);
    return static_cast<T&>(CounterpartIn(copy, original));
  }

  // Every collider and audio source of the scene's objects (active or not), kept as they are
  // added and dropped when destroyed: the physics and audio steps walk these every frame.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
  // Every camera, kept the same way: the main camera is asked for on every press and drag.
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // A template by name (assets/templates/NAME.json), loaded once per scene; never active.
  GameObject& Template(const std::string& name);

  // Frame steps, called by the engine loop.
  void RunStarts();
  void RunUpdates();
  void ProcessDestroys();
  void BroadcastPause(bool paused);
  void DispatchTriggerEnter(Collider& a, Collider& b);

  // Loader support.
  void BeginLoading() { loading_ = true; }
  void FinishLoading();
  GameObject& CreateTemplateRoot(std::string name);
  void AdoptTemplate(const std::string& name, GameObject& root) { templates_[name] = &root; }

 private:
  friend class GameObject;
  friend class Component;
  std::shared_ptr<GameObject> NewObject(std::string name, Transform* parent, bool isTemplate);
  void ComponentAdded(Component& c);
  void Activate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  // Ends an object and its children; detach: also leave the parent's list (the parent does it otherwise).
  void TearDown(GameObject& object, bool detach = true);
  Component& CounterpartIn(GameObject& copy, const Component& original) const;

  std::string name_;
  std::vector<std::shared_ptr<GameObject>> objects_;    // live objects in creation order
  std::vector<std::shared_ptr<GameObject>> templates_owned_;
  std::unordered_map<std::string, GameObject*> templates_;
  std::vector<Component*> updateList_;                  // creation order
  std::vector<Component*> updaters_;                    // those with an Update of their own, same order
  std::vector<Collider*> colliders_;
  std::vector<AudioSource*> audioSources_;
  std::vector<Camera*> cameras_;
  std::vector<std::weak_ptr<Component>> startQueue_;
  std::vector<std::shared_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> destroyComponentQueue_;
  std::uint64_t nextOrder_ = 1;
  bool loading_ = false;
  bool updating_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
