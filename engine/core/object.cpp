// Objects, transforms and component basics.
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

// ---- Component ----

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // For a template, a loading scene or an inactive object only the flag changes; no enable or
  // disable hook runs.
  if (!owner_ || owner_->template_ || owner_->scene_->loading_) return;
  if (!owner_->activeInHierarchy()) return;
  if (on)
    owner_->scene_->EnableComponent(*this);
  else
    owner_->scene_->DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(float delay, std::function<void()> fn) { Engine::Get().Schedule(*this, delay, std::move(fn)); }
void Component::CancelInvoke() { Engine::Get().CancelScheduled(*this); }

// ---- Euler angles: rotation applied about z, then x, then y ----

glm::quat QuatFromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. EulerFromQuat reads its angles from a matrix built in this
  // same order, so the two must change together.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& qIn) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m = Ry * Rx * Rz; m[col][row]
  float sx = -m[2][1];
  // Rounding can push the value slightly past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of x, the y and z turns share nearly one axis and the atan2
  // arguments below approach 0. The other branch fixes z at 0 and gives the whole turn to y.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Brings angles into 0 up to but not including 360: -90 becomes 270. A tiny negative such as
    // -0.0000001 rounds to 360 when added, and the next test turns it into 0.
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

// ---- Transform ----

namespace {
// Stamps of computed world matrices, unique in the process, so a child can tell that its parent's
// matrix is a new one (even a new parent at a recycled address).
std::atomic<std::uint64_t> worldStamps{0};

// Equal bits are equal values, and far cheaper to compare; only values whose bits differ are
// compared as numbers, so -0 still matches 0. (A NaN now matches itself: its matrix comes out the
// same whether it is computed again or not.)
template <class V>
bool SameValue(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0 || a == b;
}
}  // namespace

const Transform::WorldCache& Transform::World() const {
  // Ancestors are brought up to date first. A moved grandparent gets a new stamp, which makes the
  // parent recompute and take a new one too, so changes travel down without marking children, and
  // the public local fields can be written directly.
  const WorldCache* up = parent_ ? &parent_->World() : nullptr;
  const std::uint64_t parentStamp = up ? up->stamp : 0;
  const WorldCache& c = world_;
  if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp && SameValue(c.position, localPosition) &&
      SameValue(c.rotation, localRotation) && SameValue(c.scale, localScale))
    return c;
  return ComputeWorld(up);
}

// Out of line: the check above is what runs almost every time, and kept apart it stays a few loads
// and compares.
[[gnu::noinline]] const Transform::WorldCache& Transform::ComputeWorld(const WorldCache* up) const {
  WorldCache& c = world_;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.0f), localScale);
  c.matrix = up ? up->matrix * local : local;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parent = parent_;
  c.parentStamp = up ? up->stamp : 0;
  // Incremented before use, so the first stamp is 1 and 0 stays free for "never computed" and "no
  // parent".
  c.stamp = ++worldStamps;
  return c;
}

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  // The parent's matrix is enough: an object's own rotation and scale do not move its origin.
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}
void Transform::SetPosition(const glm::vec3& p) {
  localPosition = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}
glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }
void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}
// Multiplied axis by axis, ignoring rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports 2 on x, though the stretch falls along its y.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = QuatFromEuler(d); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Scale and position play no part, so the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
void Transform::Translate(const glm::vec3& d) { SetPosition(position() + d); }
// Multiplying on the right turns about the object's own axes; RotateAround multiplies on the left
// to turn about a world axis.
void Transform::Rotate(const glm::vec3& euler) { localRotation = localRotation * QuatFromEuler(euler); }
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) == 0.0f) return;
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point: 90 degrees about y takes (1, 0, 0) around the origin to (0,
  // 0, -1). The next line turns the object by the same amount.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 f = target - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking straight along worldUp makes the cross product vanish; world x then serves as the
  // right axis.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  // Takes one name per pass: "a/b" finds a, then searches its children for b. With <=, an empty
  // last part is looked up as well, so "a/" needs a child of a with an empty name.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    // Inactive children are searched too, and the first match in child order wins.
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  bool wasActive = gameObject().activeInHierarchy();
  // Read before parent_ changes, because these values are worked out through the current parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // These convert through the new parent, so they must follow the relinking. Without
    // worldPositionStays the local values stay and the object moves with its new parent's frame.
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local 3. An axis where the parent's scale is 0
    // cannot be divided and takes the world value.
    for (int i = 0; i < 3; ++i) localScale[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
  }
  bool nowActive = gameObject().activeInHierarchy();
  // Hooks run last, when the links and local values are final, and only if moving between active
  // and inactive parents changed the outcome.
  if (wasActive != nowActive) gameObject().ActivationChanged(nowActive);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

bool GameObject::activeInHierarchy() const {
  if (!active_) return false;
  // Without a transform or parent, the object's own flag decides.
  Transform* p = transform_ ? transform_->parent() : nullptr;
  return p ? p->gameObject().activeInHierarchy() : true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  bool wasActive = activeInHierarchy();
  active_ = on;
  bool nowActive = activeInHierarchy();
  // Under an inactive parent the flag changes but the result does not, so no hook runs.
  if (wasActive != nowActive) ActivationChanged(nowActive);
}

void GameObject::ActivationChanged(bool nowActive) {
  if (template_ || scene_->loading_) return;
  if (nowActive)
    scene_->Activate(*this);
  else {
    // Children first see their own deactivation only through the hierarchy; disable them too.
    for (auto& c : components_)
      if (c->enabled_) scene_->DisableComponent(*c);
    // A child switched off by itself was already inactive, so its branch is skipped.
    for (Transform* child : transform_->children())
      if (child->gameObject().active_) child->gameObject().ActivationChanged(false);
  }
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  // Set before Attach, which hands the component to the scene.
  c->updates_ = type.updates;
  Component* raw = c.get();
  Attach(std::move(c), &type);
  return raw;
}

void GameObject::Attach(std::shared_ptr<Component> c, const ComponentType* type) {
  c->owner_ = this;
  // Components added by C++ type arrive without a description, so it is looked up by their actual
  // class.
  if (!type && Engine::Exists()) type = Engine::Get().registry().Find(typeid(*c));
  c->type_ = type;
  components_.push_back(c);
  // Comes last, so the scene sees a component whose owner and type are set and which GetComponent
  // can already find.
  scene_->ComponentAdded(*c);
}

}  // namespace engine
