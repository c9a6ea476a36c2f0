// Scene object ownership and the lifecycle calls (order documented in scene.h).
#include "engine/core/scene.h"

#include <algorithm>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/core/scene_loader.h"

namespace engine {

// Owns the game objects and drives their components through Awake, OnEnable, Start, Update,
// OnDisable and OnDestroy. ComponentAdded puts new components in raw-pointer lists, and
// EnableComponent wakes them and queues the Start that RunStarts delivers; RunUpdates skips a
// component until then. Destroy only queues work: ProcessDestroys tears things down and sweeps the
// lists before it frees objects. While loading_ is set, waking waits for FinishLoading or for the
// end of an outermost Instantiate. Templates sit in their own list, outside the update lists, as
// sources for cloning.
Scene::Scene(std::string name) : name_(std::move(name)) {}

// Hooks run while objects_ still owns everything, so OnDisable and OnDestroy can reach other
// objects. Template objects are released without hooks.
Scene::~Scene() {
  tearingDown_ = true;
  for (GameObject* root : roots()) TearDown(*root);
  objects_.clear();
  templates_owned_.clear();
}

// The Transform is wired up by hand and is always component 0, which Instantiate relies on when it
// copies components from index 1. Parent and child hold raw pointers to each other; ownership
// stays with the scene's lists.
std::shared_ptr<GameObject> Scene::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto obj = std::make_shared<GameObject>(*this, std::move(name));
  obj->template_ = isTemplate;
  auto t = std::make_shared<Transform>();
  t->owner_ = obj.get();
  t->order_ = nextOrder_++;
  if (Engine::Exists()) t->type_ = Engine::Get().registry().Find(typeid(Transform));
  obj->transform_ = t.get();
  obj->components_.push_back(std::move(t));
  if (parent) {
    obj->transform_->parent_ = parent;
    parent->children_.push_back(obj->transform_);
  }
  (isTemplate ? templates_owned_ : objects_).push_back(obj);
  return obj;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  // A child created under a template becomes a template too, so a template tree never mixes with
  // live objects here.
  return *NewObject(std::move(name), parent, parent && parent->gameObject().isTemplate());
}

GameObject& Scene::CreateTemplateRoot(std::string name) { return *NewObject(std::move(name), nullptr, true); }

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

// A plain name matches an object at any depth, the first created winning. With a slash, the first
// part must name a root: "ship/gun/barrel" tries each root called "ship" and asks its Transform
// for "gun/barrel", moving on to the next one if that fails.
GameObject* Scene::Find(const std::string& pathOrName) const {
  std::size_t slash = pathOrName.find('/');
  if (slash == std::string::npos) {
    for (auto& o : objects_)
      if (o->name() == pathOrName && !o->isDestroyed()) return o.get();
    return nullptr;
  }
  std::string first = pathOrName.substr(0, slash);
  for (GameObject* r : roots()) {
    if (r->name() != first || r->isDestroyed()) continue;
    if (Transform* t = r->transform().Find(pathOrName.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::ComponentAdded(Component& c) {
  c.order_ = nextOrder_++;
  // Template components get an order number but join no list, so they are neither woken nor
  // updated from here.
  if (c.owner_->template_) return;
  updateList_.push_back(&c);
  if (c.updates_) updaters_.push_back(&c);
  if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
  if (auto* src = dynamic_cast<AudioSource*>(&c)) audioSources_.push_back(src);
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
  if (loading_ || !c.owner_->activeInHierarchy()) return;
  EnableComponent(c);
}

// Awake runs once, even for a component that is itself disabled. OnEnable runs on each change to
// live, and Start is queued only until it has run.
void Scene::EnableComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Tested after Awake because Awake may itself disable or destroy the component or deactivate its
  // object.
  if (c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy() || c.live_) return;
  c.live_ = true;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.weak_from_this());
  }
}

void Scene::DisableComponent(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook, so a nested call from OnDisable returns at once.
  c.live_ = false;
  c.OnDisable();
}

void Scene::Activate(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyPending_) return;
  // Hooks may add components and reallocate the vector, so this walks by index and holds a
  // shared_ptr to the current one. The active state is read again each time because an earlier
  // hook may have switched the object off.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto keep = object.components_[i];
    if (object.activeInHierarchy()) EnableComponent(*keep);
  }
  auto children = object.transform_->children();
  for (Transform* child : children) Activate(child->gameObject());
}

void Scene::FinishLoading() {
  loading_ = false;
  for (GameObject* r : roots()) Activate(*r);
}

void Scene::RunStarts() {
  while (!startQueue_.empty()) {
    // Start may enable more components. They land in the emptied queue, and the outer loop starts
    // them in this same call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& w : queue) {
      auto c = w.lock();
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled before its turn is skipped with startQueued_ already cleared, so
      // enabling it again queues it again.
      if (c->started_ || c->destroyed_ || !c->live_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::RunUpdates() {
  updating_ = true;
  // The count is fixed up front: components added during an Update wait for the next run. Indexing
  // stays valid when the vector grows.
  std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->started_ && c->live_ && !c->destroyed_) c->Update();
  }
  updating_ = false;
}

void Scene::BroadcastPause(bool paused) {
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c->live_ && !c->destroyed_) c->OnApplicationPause(paused);
  }
}

void Scene::DispatchTriggerEnter(Collider& a, Collider& b) {
  auto call = [](GameObject& o, Collider& other) {
    // Works on a copy of the list, whose shared_ptrs keep the components alive if a handler
    // changes the object.
    auto comps = o.components_;
    for (auto& c : comps)
      if (c->live_ && !c->destroyed_) c->OnTriggerEnter(other);
  };
  call(a.gameObject(), b);
  call(b.gameObject(), a);
}

// Marks the whole subtree but queues only its top, since TearDown descends by itself. A later
// Destroy on a marked child therefore does nothing.
void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_ || object.template_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (Transform* c : o.transform_->children()) mark(c->gameObject());
  };
  mark(object);
  destroyQueue_.push_back(object.shared_from_this());
}

void Scene::Destroy(Component& component) {
  // An object cannot exist without its Transform, so destroying that destroys the object.
  if (dynamic_cast<Transform*>(&component)) {
    Destroy(component.gameObject());
    return;
  }
  if (component.owner_->template_) return;
  destroyComponentQueue_.push_back(component.weak_from_this());
}

// Children are torn down before their parent's own components. Only the top call detaches itself
// from its parent; nested calls pass false and leave that to the caller.
void Scene::TearDown(GameObject& object, bool detach) {
  auto keep = object.shared_from_this();
  auto children = object.transform_->children();
  // The children leave this list all at once below: one by one would make quitting a scene
  // with many objects under one parent quadratic.
  for (Transform* c : children) TearDown(c->gameObject(), false);
  Transform& self = *object.transform_;
  // A null parent_ serves as the mark for the single erase pass that follows.
  for (Transform* c : children)
    if (c->parent_ == &self) c->parent_ = nullptr;
  std::erase_if(self.children_, [](const Transform* c) { return c->parent_ == nullptr; });
  object.destroyPending_ = true;
  for (auto& c : object.components_) {
    if (c->destroyed_) continue;
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    c->destroyed_ = true;
    // A component that never woke gets no OnDestroy, so the two hooks stay paired.
    if (c->awoken_) c->OnDestroy();
  }
  if (Transform* p = object.transform_->parent_; p && detach) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), object.transform_), sib.end());
    object.transform_->parent_ = nullptr;
  }
}

void Scene::ProcessDestroys() {
  bool any = false;
  std::vector<std::shared_ptr<Component>> graveyard;  // kept until the update list lets go of them
  // Hooks may queue further destroys, so this repeats until both queues are empty.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    any = true;
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& w : comps) {
      auto c = w.lock();
      // The same component may be queued twice; the second entry stops here.
      if (!c || c->destroyed_) continue;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      auto& list = c->owner_->components_;
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
      // The update lists still hold raw pointers, and the sweep below reads destroyed_ through
      // them, so the component must outlive it.
      graveyard.push_back(std::move(c));
    }
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& o : queue) TearDown(*o);
  }
  if (!any) return;
  auto gone = [](Component* c) { return c->destroyed_; };
  updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(), gone), updateList_.end());
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), gone), updaters_.end());
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), gone), colliders_.end());
  audioSources_.erase(std::remove_if(audioSources_.begin(), audioSources_.end(), gone), audioSources_.end());
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), gone), cameras_.end());
  // Components removed from their object are gone once nothing else holds them; drop the
  // update-list entries first (done above), then the objects.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::shared_ptr<GameObject>& o) { return o->destroyPending_; }),
                 objects_.end());
}

// Loads a template file on first use and then returns the same root. The name is stored only after
// loading returns, so a load that throws leaves no entry behind.
GameObject& Scene::Template(const std::string& name) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return *it->second;
  GameObject& root = LoadTemplateFile(*this, name);
  templates_[name] = &root;
  return root;
}

Component& Scene::CounterpartIn(GameObject& copy, const Component& original) const {
  const auto& src = original.gameObject().components_;
  for (std::size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == &original) return *copy.components_.at(i);
  return *copy.components_.at(0);
}

namespace {

struct ClonePair {
  Component* copy;
  const Component* original;
};

}  // namespace

// References inside the cloned tree move to the component at the same index in the copy; those
// pointing outside it keep the original. This depends on cloneNode adding components in source
// order.
Component* CopyContext::Map(Component* original) const {
  if (!original) return nullptr;
  GameObject* owner = &original->gameObject();
  auto it = objects.find(owner);
  if (it == objects.end()) return original;
  const auto& src = owner->components();
  for (std::size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == original) return it->second->components().at(i).get();
  return nullptr;
}

// Clones in two passes: first the objects and components, then the field values. A field may refer
// to an object later in the tree, so the map must be complete before copying starts. Holding
// loading_ keeps Awake from running before the fields are set.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  bool wasLoading = loading_;
  loading_ = true;
  std::unordered_map<const GameObject*, GameObject*> map;
  std::vector<ClonePair> pairs;
  ComponentRegistry& registry = Engine::Get().registry();

  std::function<GameObject&(const GameObject&, Transform*, bool)> cloneNode =
      [&](const GameObject& src, Transform* into, bool isRoot) -> GameObject& {
    GameObject& dst = *NewObject(isRoot ? src.name() + "(Clone)" : src.name(), into, false);
    map[&src] = &dst;
    dst.active_ = src.active_;
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.transform_->localPosition = src.transform_->localPosition;
    dst.transform_->localRotation = src.transform_->localRotation;
    dst.transform_->localScale = src.transform_->localScale;
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
      const Component& sc = *src.components_[i];
      const ComponentType* type = sc.type_ ? sc.type_ : registry.Find(typeid(sc));
      if (!type || !type->create)
        throw LoadError("cannot copy an unregistered component on object '" + src.name() + "'");
      Component* dc = dst.AddComponent(*type);
      dc->enabled_ = sc.enabled_;
      pairs.push_back({dc, &sc});
    }
    for (Transform* child : src.transform_->children()) cloneNode(child->gameObject(), dst.transform_, false);
    return dst;
  };

  GameObject& root = cloneNode(original, parent, true);
  CopyContext ctx{map};
  for (auto& p : pairs)
    for (const FieldInfo& f : p.copy->type()->fields) f.copy(*p.copy, *p.original, ctx);
  loading_ = wasLoading;
  // A clone made during a load stays asleep until the outer load activates it.
  if (!loading_) Activate(root);
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  bool wasLoading = loading_;
  // Keeps the inner call from activating the copy, so Awake and OnEnable already see the requested
  // position and rotation.
  loading_ = true;
  GameObject& copy = Instantiate(original, parent);
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  loading_ = wasLoading;
  if (!loading_) Activate(copy);
  return copy;
}

}  // namespace engine
