// Multicast events with the semantics of the game's delegates.
//
// - The same handler added twice fires twice; Remove takes away one registration (the latest);
//   removing a handler that is not there does nothing.
// - A raise calls the handlers registered when it began; handlers added or removed during the
//   raise take effect from the next raise, except that a removed handler is not called any more.
// - A handler whose owning component has been destroyed is never called.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    Entry e;
    e.key = Key::Of(owner, method);
    e.fn = [owner, method](Args... a) { (owner->*method)(a...); };
    if constexpr (std::is_base_of_v<Component, C>) {
      e.owner = static_cast<Component*>(owner)->weak_from_this();
      e.owned = true;
    }
    entries_.push_back(std::make_shared<Entry>(std::move(e)));
  }
  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    Key k = Key::Of(owner, method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->key == k) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  // A free handler identified by a caller-chosen token (for code that is not a component method).
  void Add(const void* token, std::function<void(Args...)> fn) {
    Entry e;
    e.key.object = token;
    e.fn = std::move(fn);
    entries_.push_back(std::make_shared<Entry>(std::move(e)));
  }
  void Remove(const void* token) {
    Key k;
    k.object = token;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->key == k) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owned && e->owner.expired()) continue;
      e->fn(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[sizeof(void (Component::*)()) * 2] = {};
    template <class C, class M>
    static Key Of(C* owner, M m) {
      static_assert(sizeof(M) <= sizeof(method));
      Key k;
      k.object = owner;
      std::memcpy(k.method, &m, sizeof(M));
      return k;
    }
    bool operator==(const Key& o) const {
      return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Entry {
    Key key;
    std::function<void(Args...)> fn;
    std::weak_ptr<Component> owner;
    bool owned = false;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
