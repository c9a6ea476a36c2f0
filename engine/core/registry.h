// Component types by name, each with the fields a scene or template file may set.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;

// A scene or template file that cannot be loaded; the message names file, object and field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a field value is being read: resolves object paths and template names.
struct LoadContext {
  Scene& scene;
  GameObject* scopeRoot = nullptr;  // set while loading a template: paths are relative to it
  std::string file;
  std::string objectPath;
  std::string field;

  GameObject* ResolveObject(const std::string& path) const;  // throws LoadError when dangling
  [[noreturn]] void Fail(const std::string& message) const;
};

// Maps originals to copies while a hierarchy is cloned.
struct CopyContext {
  const std::unordered_map<const GameObject*, GameObject*>& objects;
  GameObject* Map(GameObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  Component* Map(Component* original) const;
};

// How one C++ field type is read from JSON and copied during a clone. Specialised below and in
// the headers of asset types (materials, clips, meshes...).
template <class T, class Enable = void>
struct FieldTraits;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, const LoadContext&)> load;
  std::function<void(Component&, const Component&, const CopyContext&)> copy;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;  // empty for abstract bases
  bool updates = true;                                  // overrides Component::Update
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& field) const;
};

class ComponentRegistry;

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(ComponentRegistry& registry, ComponentType& type) : registry_(registry), type_(type) {}

  template <class Owner, class V>
  TypeBuilder& Field(const std::string& name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "field of another class");
    FieldInfo f;
    f.name = name;
    f.load = [member](Component& c, const Json& j, const LoadContext& ctx) {
      FieldTraits<V>::Load(static_cast<Owner&>(static_cast<T&>(c)).*member, j, ctx);
    };
    f.copy = [member](Component& dst, const Component& src, const CopyContext& ctx) {
      FieldTraits<V>::Copy(static_cast<Owner&>(static_cast<T&>(dst)).*member,
                           static_cast<const Owner&>(static_cast<const T&>(src)).*member, ctx);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Takes over every field of an already registered base class.
  template <class B>
  TypeBuilder& Base();

 private:
  ComponentRegistry& registry_;
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    ComponentType& t = Add(name, typeid(T));
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::make_shared<T>(); };
    t.updates = OverridesUpdate<T>();
    return TypeBuilder<T>(*this, t);
  }

  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType& Get(std::type_index type) const;  // throws when unregistered

 private:
  ComponentType& Add(const std::string& name, std::type_index type);
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  for (const FieldInfo& f : registry_.Get(typeid(B)).fields) type_.fields.push_back(f);
  return *this;
}

// ---- field traits for plain values ----

void LoadNumber(float& v, const Json& j, const LoadContext& ctx);
void LoadNumber(double& v, const Json& j, const LoadContext& ctx);
void LoadNumber(int& v, const Json& j, const LoadContext& ctx);
void LoadBool(bool& v, const Json& j, const LoadContext& ctx);
void LoadString(std::string& v, const Json& j, const LoadContext& ctx);
void LoadVec(float* v, int n, const Json& j, const LoadContext& ctx);  // vec4 also takes "#RRGGBB[AA]"
void LoadQuat(glm::quat& q, const Json& j, const LoadContext& ctx);     // Euler degrees [x, y, z]
GameObject* LoadObjectRef(const Json& j, const LoadContext& ctx);       // null, "path" or "template:NAME"
Component* LoadComponentRef(const Json& j, const LoadContext& ctx, bool (*accepts)(const Component*));

template <class T>
struct PlainCopy {
  static void Copy(T& dst, const T& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<float> : PlainCopy<float> {
  static void Load(float& v, const Json& j, const LoadContext& c) { LoadNumber(v, j, c); }
};
template <>
struct FieldTraits<double> : PlainCopy<double> {
  static void Load(double& v, const Json& j, const LoadContext& c) { LoadNumber(v, j, c); }
};
template <>
struct FieldTraits<int> : PlainCopy<int> {
  static void Load(int& v, const Json& j, const LoadContext& c) { LoadNumber(v, j, c); }
};
template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static void Load(bool& v, const Json& j, const LoadContext& c) { LoadBool(v, j, c); }
};
template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static void Load(std::string& v, const Json& j, const LoadContext& c) { LoadString(v, j, c); }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static void Load(E& v, const Json& j, const LoadContext& c) {
    int i = 0;
    LoadNumber(i, j, c);
    v = static_cast<E>(i);
  }
};
template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
  static void Load(glm::vec<N, float, glm::defaultp>& v, const Json& j, const LoadContext& c) {
    LoadVec(&v[0], N, j, c);
  }
};
template <>
struct FieldTraits<glm::quat> : PlainCopy<glm::quat> {
  static void Load(glm::quat& v, const Json& j, const LoadContext& c) { LoadQuat(v, j, c); }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static void Load(Ref<GameObject>& v, const Json& j, const LoadContext& c) {
    GameObject* o = LoadObjectRef(j, c);
    v = o ? o->ref() : Ref<GameObject>();
  }
  static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CopyContext& c) {
    GameObject* o = c.Map(src.get());
    dst = o ? o->ref() : Ref<GameObject>();
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static Ref<T> Of(Component* c) {
    T* t = dynamic_cast<T*>(c);
    if (!t) return {};
    return Ref<T>(std::shared_ptr<T>(c->shared_from_this(), t));
  }
  static void Load(Ref<T>& v, const Json& j, const LoadContext& c) {
    Component* comp =
        LoadComponentRef(j, c, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
    v = Of(comp);
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& c) { dst = Of(c.Map(src.get())); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, const LoadContext& c);
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CopyContext& c) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], c);
  }
};

// Needed by the vector traits without pulling nlohmann/json into every header.
bool JsonIsArray(const Json& j);
std::size_t JsonSize(const Json& j);
const Json& JsonAt(const Json& j, std::size_t i);
// A list field may name a whole folder of templates: "templates:FOLDER" stands for
// ["template:FOLDER/NAME", ...] over every template file in assets/templates/FOLDER, sorted by name.
// Returns the expanded list, or nothing when j is not such a string.
std::shared_ptr<const Json> ExpandTemplateFolder(const Json& j, const LoadContext& c);

template <class T>
void FieldTraits<std::vector<T>>::Load(std::vector<T>& v, const Json& j, const LoadContext& c) {
  if (std::shared_ptr<const Json> expanded = ExpandTemplateFolder(j, c)) {
    Load(v, *expanded, c);
    return;
  }
  if (!JsonIsArray(j)) c.Fail("expected an array");
  v.clear();
  v.resize(JsonSize(j));
  for (std::size_t i = 0; i < v.size(); ++i) FieldTraits<T>::Load(v[i], JsonAt(j, i), c);
}

}  // namespace engine
