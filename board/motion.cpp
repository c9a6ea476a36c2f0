// Rotations, headings and segment geometry of the board's moving pieces.
#include "board/motion.h"

#include <numbers>

namespace motion {

// Gives moving pieces their rotations and measures the segments they travel. Both quaternion
// blends first pick the sign of q nearer to p, since q and -q are the same rotation, and clamp the
// fraction. SegmentLength builds on CurveCorner, so both must be given the same entry direction
// for a curve.
glm::quat Slerp(const glm::quat& p, const glm::quat& q, float a) {
  glm::quat to = glm::dot(p, q) < 0.0f ? -q : q;
  return glm::normalize(glm::slerp(p, to, Clamp01(a)));
}

// The blend is shorter than a unit quaternion between its ends, hence the division; a blend of
// zero length returns p.
glm::quat Nlerp(const glm::quat& p, const glm::quat& q, float a) {
  glm::quat to = glm::dot(p, q) < 0.0f ? -q : q;
  float t = Clamp01(a);
  glm::quat mix = p * (1.0f - t) + to * t;
  float len = glm::length(mix);
  return len > 0.0f ? mix / len : p;
}

glm::vec3 Normalized(const glm::vec3& v) {
  float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f);
}

glm::quat AboutForward(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

std::optional<glm::quat> Heading(RollDirection d) {
  switch (d) {
    case RollDirection::North: return AboutForward(90.0f);
    case RollDirection::South: return AboutForward(-90.0f);
    case RollDirection::East: return AboutForward(0.0f);
    case RollDirection::West: return AboutForward(180.0f);
    default: return std::nullopt;
  }
}

RollDirection Reversed(RollDirection d) {
  switch (d) {
    case RollDirection::North: return RollDirection::South;
    case RollDirection::South: return RollDirection::North;
    case RollDirection::East: return RollDirection::West;
    case RollDirection::West: return RollDirection::East;
    default: return d;
  }
}

// Entering along one axis and leaving along the other, the ball circles this point: it is the
// arc's centre, not the place where the two tangents meet.
glm::vec3 CurveCorner(RollDirection d, const glm::vec3& from, const glm::vec3& next) {
  switch (d) {
    case RollDirection::North:
    case RollDirection::South: return {next.x, from.y, next.z};
    case RollDirection::East:
    case RollDirection::West: return {from.x, next.y, next.z};
    default: return {0.0f, 0.0f, next.z};
  }
}

// East from (0,0,0) to (0.5,0.5,0) has its corner at (0,0.5,0), so the radius is 0.5 and the curve
// about 0.785 long, against 0.707 straight.
float SegmentLength(bool curve, RollDirection d, const glm::vec3& from, const glm::vec3& next) {
  if (!curve) return glm::distance(from, next);
  return glm::distance(CurveCorner(d, from, next), next) * 2.0f * std::numbers::pi_v<float> / 4.0f;
}

}  // namespace motion
