// Camera component: projection, viewport and the conversions between screen, viewport and world.
// Cameras look along their transform's +z; screen pixels have the origin at the bottom-left.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Whether a box between lo and hi may show once toClip maps it into clip space: false when all
// eight corners lie beyond one clip plane.
bool BoxMayShow(const glm::mat4& toClip, const glm::vec3& lo, const glm::vec3& hi);

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport x, y, width, height
  float depth = 0.0f;                      // draw order: lower first
  glm::vec4 backgroundColor{0.1f, 0.1f, 0.15f, 1.0f};
  bool clearColor = true;  // false: keep what earlier cameras drew, clear depth only
  bool allowMSAA = true;
  bool isMain = false;  // the scene's main camera (else the first enabled camera)

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  glm::vec4 pixelRect() const;

  glm::mat4 projectionMatrix() const;     // right-handed GL clip space
  glm::mat4 worldToCameraMatrix() const;  // world to GL eye space (camera looks down -z there)

  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  // screen.z / viewport.z is the distance in front of the camera along its forward axis.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;    // z: distance along forward
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec2 ScreenToViewport(glm::vec2 screen) const;

  static Camera* main();  // the active scene's main camera
};

}  // namespace engine
