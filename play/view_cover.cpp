// The view footprint of a camera's poses on a backdrop plane.
#include "play/view_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Casts each pose's four corner rays onto the plane and bounds the hits, then finds the scale that
// makes one rectangle cover another. ViewFootprint's empty flag carries failure into CoverScale,
// which then answers 1.
ViewRect ViewFootprint(std::span<const CameraPose> poses, float fieldOfView, float aspect, float planeZ) {
  ViewRect r;
  if (poses.empty()) return r;
  const float th = std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const CameraPose& pose : poses)
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of i picks right or left, bit 1 top or bottom, at distance 1 ahead.
      const glm::vec3 local((i & 1 ? 1.0f : -1.0f) * th * aspect, (i & 2 ? 1.0f : -1.0f) * th, 1.0f);
      const glm::vec3 dir = pose.rotation * local;
      const float along = planeZ - pose.position.z;
      // The plane must lie ahead of the camera along this ray.
      if (std::abs(dir.z) < 1e-5f || along / dir.z <= 0.0f) return r;
      const glm::vec3 hit = pose.position + dir * (along / dir.z);
      lo = glm::min(lo, glm::vec2(hit));
      hi = glm::max(hi, glm::vec2(hit));
    }
  r.lo = lo;
  r.hi = hi;
  r.empty = false;
  return r;
}

float CoverScale(glm::vec2 pivot, const ViewRect& have, const ViewRect& need) {
  float g = 1.0f;
  if (have.empty || need.empty) return g;
  for (int axis = 0; axis < 2; ++axis) {
    const float lowHave = pivot[axis] - have.lo[axis], lowNeed = pivot[axis] - need.lo[axis];
    const float highHave = have.hi[axis] - pivot[axis], highNeed = need.hi[axis] - pivot[axis];
    // Each side is measured from the pivot, and the largest ratio wins: pivot 0, have -1 to 1 and
    // need -2 to 1.5 give 2.
    if (lowHave > 1e-6f && lowNeed > 0.0f) g = std::max(g, lowNeed / lowHave);
    if (highHave > 1e-6f && highNeed > 0.0f) g = std::max(g, highNeed / highHave);
  }
  return g;
}
