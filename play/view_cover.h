// The part of a flat backdrop that a moving perspective camera sees, so the backdrop can cover it.
#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ViewRect {
  glm::vec2 lo{0.0f};
  glm::vec2 hi{0.0f};
  bool empty = true;
};

// The bounds, on the plane z = planeZ, of what a camera looking along its +z sees from each pose,
// with a vertical field of view in degrees and a width-over-height aspect. A corner ray that never
// reaches the plane (it points away or along it) leaves the result empty: no backdrop can cover it.
ViewRect ViewFootprint(std::span<const CameraPose> poses, float fieldOfView, float aspect, float planeZ);

// The least factor (at least 1) by which a rectangle `have`, scaled about `pivot`, contains `need`.
// A `need` side that lies across the pivot where `have` has no extent on that side cannot be
// covered by scaling: that side is left to the caller's placement (the factor ignores it).
float CoverScale(glm::vec2 pivot, const ViewRect& have, const ViewRect& need);
