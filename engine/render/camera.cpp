// Camera projection and screen/world conversions.
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace engine {

// Tests whether a box may be visible, and converts points and rays between screen pixels, viewport
// fractions and world space. Screen conversions go through the viewport ones, which hold the
// projection arithmetic. Both directions use only the position and rotation of the transform, so
// they stay inverse to one another, and the viewport rectangle is worked out afresh from the
// current screen size on every call.
bool BoxMayShow(const glm::mat4& toClip, const glm::vec3& lo, const glm::vec3& hi) {
  for (int plane = 0; plane < 6; ++plane) {
    const int axis = plane / 2;
    const float sign = plane % 2 ? -1.0f : 1.0f;
    bool allOut = true;
    for (int i = 0; i < 8 && allOut; ++i) {
      const glm::vec4 c = toClip * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
      // Comparing with w before dividing keeps corners behind the eye meaningful: x = -3 with w =
      // 2 and sign -1 gives 3 > 2, beyond the left plane.
      allOut = sign * c[axis] > c.w;
    }
    if (allOut) return false;
  }
  // True means only "maybe": a box off a corner of the view can be outside without lying wholly
  // beyond one plane.
  return true;
}

glm::vec4 Camera::pixelRect() const {
  const Engine& e = Engine::Get();
  float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().z); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().w); }
float Camera::aspect() const {
  glm::vec4 r = pixelRect();
  // A viewport without height gets 1, so the projection never divides by zero here.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Our cameras look along +z; GL eye space looks along -z.
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  // Scale is left out so that a scaled object does not stretch the view.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return flip * glm::inverse(pose);
}

glm::vec2 Camera::ScreenToViewport(glm::vec2 s) const {
  glm::vec4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f};
}

// Viewport 0..1 becomes -1..1 across the view: x = 0.75 gives 0.5, halfway from the centre to the
// right edge. In perspective that is multiplied by the half extent at distance d.
glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const {
  // Point in camera space at distance v.z along forward.
  float d = v.z;
  glm::vec3 local;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    local = {(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, d};
  } else {
    float th = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {(v.x * 2 - 1) * th * aspect() * d, (v.y * 2 - 1) * th * d, d};
  }
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 s) const {
  glm::vec2 v = ScreenToViewport({s.x, s.y});
  return ViewportToWorldPoint({v.x, v.y, s.z});
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float d = local.z;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f, d};
  }
  float th = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Avoids dividing by zero in the camera's own plane; the returned z is still the real depth,
  // negative behind the camera.
  if (std::abs(d) < 1e-6f) d = 1e-6f;
  return {(local.x / (d * th * aspect()) + 1) * 0.5f, (local.y / (d * th) + 1) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
  Ray ray;
  if (orthographic) {
    ray.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    ray.direction = transform().forward();
  } else {
    ray.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // A second point one unit deeper at the same viewport spot gives the direction. The ray starts
    // on the near plane, so distances count from there.
    glm::vec3 far = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    ray.direction = glm::normalize(far - ray.origin);
  }
  return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const { return ViewportPointToRay(ScreenToViewport(s)); }

Camera* Camera::main() {
  if (!Engine::Exists()) return nullptr;
  Scene* scene = Engine::Get().activeScene();
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : scene->cameras()) {
    if (!c->enabled() || c->gameObject().isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
    // A marked camera wins at once; otherwise the first usable one is kept.
    if (c->isMain || c->gameObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
