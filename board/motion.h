// Clamped interpolation and the geometry of a ball's segments: curve corners, lengths, headings.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "board/roll_direction.h"

namespace motion {

// Every interpolation clamps its fraction, so a used-up clock holds its end value.
inline float Clamp01(float a) { return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

inline glm::vec3 Lerp(const glm::vec3& p, const glm::vec3& q, float a) { return p + (q - p) * Clamp01(a); }
inline glm::vec4 Lerp(const glm::vec4& p, const glm::vec4& q, float a) { return p + (q - p) * Clamp01(a); }

// Spherical interpolation along the shorter arc.
glm::quat Slerp(const glm::quat& p, const glm::quat& q, float a);
// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& p, const glm::quat& q, float a);

// The unit vector of v; the zero vector stays zero.
glm::vec3 Normalized(const glm::vec3& v);

// A rotation about the board's forward axis (+z, into the screen), in degrees.
glm::quat AboutForward(float degrees);

// The car's heading for a direction of travel: East 0, North 90, West 180, South -90 degrees;
// no heading for any other direction.
std::optional<glm::quat> Heading(RollDirection d);

// North and South swap, East and West swap; every other value stays.
RollDirection Reversed(RollDirection d);

// The corner of a turn seen from direction d: (next.x, from.y) travelling North or South,
// (from.x, next.y) travelling East or West, the origin for any other direction; z of next.
glm::vec3 CurveCorner(RollDirection d, const glm::vec3& from, const glm::vec3& next);

// Length of a segment: the straight distance, or a quarter circle whose radius is the distance
// from the corner (entry direction d) to next.
float SegmentLength(bool curve, RollDirection d, const glm::vec3& from, const glm::vec3& next);

// The quadratic Bezier point from p through control m to q at a.
inline glm::vec3 Bezier(const glm::vec3& p, const glm::vec3& m, const glm::vec3& q, float a) {
  return Lerp(Lerp(p, m, a), Lerp(m, q, a), a);
}

}  // namespace motion
