// Ref<T>: a non-owning handle to a scene object or component that reads as null once its target is gone.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
  template <class U>
  Ref(const Ref<U>& other) : weak_(other.weak_), raw_(other.raw_) {}

  T* get() const { return weak_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> As() const {
    Ref<U> r;
    if (U* u = dynamic_cast<U*>(get())) {
      r.weak_ = std::shared_ptr<U>(weak_.lock(), u);
      r.raw_ = u;
    }
    return r;
  }

 private:
  template <class U>
  friend class Ref;
  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

}  // namespace engine
