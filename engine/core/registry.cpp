// Component type lookup and the JSON readers of plain field values.
#include "engine/core/registry.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"

namespace engine {

// Looks up component types by name or C++ type and turns JSON into field values. Add fills both
// indexes of the registry, and the Load functions are what FieldTraits calls for a field, checking
// the JSON kind before they write. A bad value goes to LoadContext::Fail, which throws a
// LoadError, so the code after a Fail call can rely on the check having passed. Object references
// go through ResolveObject, which searches a template's own tree when scopeRoot is set and the
// scene otherwise.
const FieldInfo* ComponentType::FindField(const std::string& field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// byName_ owns the type and byType_ borrows a raw pointer to it. The unique_ptr keeps the address
// fixed while the maps grow, so the returned reference stays usable by the TypeBuilder.
ComponentType& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  ComponentType& ref = *t;
  byName_[name] = std::move(t);
  byType_[type] = &ref;
  return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentType& ComponentRegistry::Get(std::type_index type) const {
  const ComponentType* t = Find(type);
  if (!t) throw std::logic_error(std::string("component type not registered: ") + type.name());
  return *t;
}

// Empty parts are left out, so a full message reads "file: object 'a/b': field 'speed': expected a
// number".
void LoadContext::Fail(const std::string& message) const {
  std::string where = file;
  if (!objectPath.empty()) where += ": object '" + objectPath + "'";
  if (!field.empty()) where += ": field '" + field + "'";
  throw LoadError(where + ": " + message);
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
  const std::string prefix = "template:";
  if (path.rfind(prefix, 0) == 0) {
    std::string name = path.substr(prefix.size());
    // Checked before Scene::Template loads it, so a missing file is reported against the field
    // that names it. "template:enemies/orc" looks for templates/enemies/orc.json.
    if (!Engine::Get().resources().FindFile("templates/" + name, {".json"}))
      Fail("template '" + name + "' not found (assets/templates/" + name + ".json)");
    return &scene.Template(name);
  }
  GameObject* found = nullptr;
  if (scopeRoot) {
    // Transform::Find is given paths below the root, so "." stands for the template root itself.
    if (path == ".") {
      found = scopeRoot;
    } else if (Transform* t = scopeRoot->transform().Find(path)) {
      found = &t->gameObject();
    }
  } else {
    found = scene.Find(path);
  }
  if (!found) Fail("no object '" + path + "'");
  return found;
}

void LoadNumber(float& v, const Json& j, const LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  const double d = j.get<double>();
  // The negated test also catches NaN, which fails any comparison. It must come before the cast,
  // because converting a double beyond float's range is undefined.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
  v = static_cast<float>(d);
}
void LoadNumber(double& v, const Json& j, const LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  v = j.get<double>();
}
void LoadNumber(int& v, const Json& j, const LoadContext& ctx) {
  // 2.0 is refused here too, since the JSON parser stores it as floating point.
  if (!j.is_number_integer()) ctx.Fail("expected a whole number");
  const std::optional<int> i = JsonInt(j);
  if (!i) ctx.Fail("whole number out of range");
  v = *i;
}
void LoadBool(bool& v, const Json& j, const LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expected true or false");
  v = j.get<bool>();
}
void LoadString(std::string& v, const Json& j, const LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a string");
  v = j.get<std::string>();
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void LoadVec(float* v, int n, const Json& j, const LoadContext& ctx) {
  if (n == 4 && j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    if (s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    float out[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2 and leave alpha at 1; nine give i = 0 to 3. In "#FF8000"
    // the pair "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) ctx.Fail("bad hex digit in colour");
      out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Copied only once the whole string has parsed, so a bad digit leaves v unchanged.
    for (int i = 0; i < 4; ++i) v[i] = out[i];
    return;
  }
  if (!j.is_array()) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  // A colour may leave out alpha.
  if (!(j.size() == static_cast<std::size_t>(n) || (n == 4 && j.size() == 3)))
    ctx.Fail("expected " + std::to_string(n) + " numbers");
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected numbers");
    LoadNumber(v[i], j[i], ctx);
  }
  if (n == 4 && j.size() == 3) v[3] = 1.0f;
}

void LoadQuat(glm::quat& q, const Json& j, const LoadContext& ctx) {
  glm::vec3 e(0.0f);
  LoadVec(&e[0], 3, j, ctx);
  q = QuatFromEuler(e);
}

GameObject* LoadObjectRef(const Json& j, const LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected an object path, \"template:NAME\" or null");
  return ctx.ResolveObject(j.get<std::string>());
}

// Takes the first component, in the object's order, that accepts() allows. JSON null gives a null
// reference, while an object without a match is an error; Fail never returns, hence no return at
// the end.
Component* LoadComponentRef(const Json& j, const LoadContext& ctx, bool (*accepts)(const Component*)) {
  GameObject* o = LoadObjectRef(j, ctx);
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (accepts(c.get())) return c.get();
  ctx.Fail("object '" + o->name() + "' has no component of the field's type");
}

// A null result tells the vector loader to read j as it stands. Otherwise it loads the returned
// array in a second pass, which ends there because an array is not a "templates:" string.
std::shared_ptr<const Json> ExpandTemplateFolder(const Json& j, const LoadContext& c) {
  const std::string prefix = "templates:";
  if (!j.is_string()) return nullptr;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.rfind(prefix, 0) != 0) return nullptr;
  std::string folder = s.substr(prefix.size());
  Json list = Json::array();
  for (const std::string& name : Engine::Get().resources().List("templates/" + folder))
    if (Engine::Get().resources().FindFile("templates/" + folder + "/" + name, {".json"}))
      list.push_back("template:" + folder + "/" + name);
  if (list.empty()) c.Fail("no templates in assets/templates/" + folder);
  return std::make_shared<const Json>(std::move(list));
}

bool JsonIsArray(const Json& j) { return j.is_array(); }
std::size_t JsonSize(const Json& j) { return j.size(); }
const Json& JsonAt(const Json& j, std::size_t i) { return j[i]; }

}  // namespace engine
