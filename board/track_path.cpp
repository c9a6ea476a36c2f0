// Route centre lines and path helpers.
#include "board/track_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Turns a tile's track routes into sampled centre lines, then shifts, thins, measures and cuts
// them. RoutePath chooses between a straight and a quarter arc, and LinePath and ArcPath sample it
// through Planar, so the generated points share one kind of frame: side is the tangent turned a
// quarter to the left. The helpers read their input path and return a new result, with no state
// kept between calls.
constexpr float kPi = 3.14159265358979f;

PathPoint Planar(glm::vec2 p, glm::vec2 t) {
  PathPoint q;
  q.position = glm::vec3(p, 0.0f);
  q.tangent = glm::vec3(t, 0.0f);
  q.side = glm::vec3(-t.y, t.x, 0.0f);
  q.up = glm::vec3(0.0f, 0.0f, 1.0f);
  return q;
}

// At least one step, so a zero-length line still has a number to divide by. Rounding up keeps the
// spacing within maxStep: length 1 with maxStep 0.3 gives 4 steps of 0.25.
int Steps(float length, float maxStep) { return std::max(1, static_cast<int>(std::ceil(length / maxStep))); }

}  // namespace

glm::vec2 EndPoint(TrackEnd end, float w) {
  float h = w * 0.5f;
  switch (end) {
    case TrackEnd::North: return {0.0f, h};
    case TrackEnd::South: return {0.0f, -h};
    case TrackEnd::East: return {h, 0.0f};
    case TrackEnd::West: return {-h, 0.0f};
    case TrackEnd::Centre: break;
  }
  return {0.0f, 0.0f};
}

Path LinePath(glm::vec2 a, glm::vec2 b, float maxStep) {
  Path out;
  glm::vec2 d = b - a;
  float len = glm::length(d);
  // Coinciding ends have no direction, and dividing by their zero length would give NaN, so +x
  // stands in.
  glm::vec2 t = len > 0.0f ? d / len : glm::vec2(1.0f, 0.0f);
  int n = Steps(len, maxStep);
  for (int i = 0; i <= n; ++i) out.push_back(Planar(a + d * (static_cast<float>(i) / n), t));
  return out;
}

Path ArcPath(glm::vec2 c, float r, float a0, float a1, float maxStep) {
  Path out;
  int n = Steps(std::abs(a1 - a0) * r, maxStep);
  // A falling angle means clockwise travel. The tangent must flip with it, or side would point to
  // the right.
  float sense = a1 >= a0 ? 1.0f : -1.0f;
  for (int i = 0; i <= n; ++i) {
    float a = a0 + (a1 - a0) * (static_cast<float>(i) / n);
    glm::vec2 radial(std::cos(a), std::sin(a));
    glm::vec2 t = sense * glm::vec2(-radial.y, radial.x);
    out.push_back(Planar(c + radial * r, t));
  }
  return out;
}

Path RoutePath(const TrackRoute& route, float w, float maxStep) {
  glm::vec2 a = EndPoint(route.from, w), b = EndPoint(route.to, w);
  if (!IsCurve(route)) return LinePath(a, b, maxStep);
  // Each midpoint has one zero coordinate, so for two adjacent sides the sum is the corner, half a
  // tile from both.
  glm::vec2 corner = a + b;  // the corner both sides share
  float a0 = std::atan2(a.y - corner.y, a.x - corner.x);
  float a1 = std::atan2(b.y - corner.y, b.x - corner.x);
  // The quarter turn, not the three-quarter one.
  if (a1 - a0 > kPi) a1 -= 2 * kPi;
  // With w = 10, North to East has its corner at (5, 5), a0 = pi and a1 = -pi/2. The gap of 3pi/2
  // is too wide, so a1 becomes 3pi/2 and the sweep is pi/2.
  if (a0 - a1 > kPi) a1 += 2 * kPi;
  return ArcPath(corner, w * 0.5f, a0, a1, maxStep);
}

Path Offset(const Path& path, float offset) {
  Path out = path;
  // The frames and the number of points stay as they were, so points on the outer side of a curve
  // end up further apart than before.
  for (PathPoint& p : out) p.position += p.side * offset;
  return out;
}

Path Simplified(const Path& path, float maxTurnDegrees) {
  if (path.size() < 3) return path;
  const float cosLimit = std::cos(glm::radians(maxTurnDegrees));
  Path out{path.front()};
  // The test looks one point ahead, keeping a point before the limit is passed. With 3 degrees per
  // point and a limit of 8, the point at 6 stays because the next is at 9.
  for (std::size_t i = 1; i + 1 < path.size(); ++i)
    if (glm::dot(glm::normalize(out.back().tangent), glm::normalize(path[i + 1].tangent)) < cosLimit) out.push_back(path[i]);
  out.push_back(path.back());
  return out;
}

float Length(const Path& path) {
  float len = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) len += glm::length(path[i].position - path[i - 1].position);
  return len;
}

Path SubPath(const Path& path, float from, float to) {
  Path out;
  if (path.size() < 2 || to <= from) return out;
  float s = 0.0f;
  auto lerp = [](const PathPoint& a, const PathPoint& b, float f) {
    // Only the position is interpolated; the frame is that of the segment's first point.
    PathPoint p = a;
    p.position = a.position + (b.position - a.position) * f;
    return p;
  };
  for (std::size_t i = 1; i < path.size(); ++i) {
    const PathPoint& a = path[i - 1];
    const PathPoint& b = path[i];
    float seg = glm::length(b.position - a.position);
    float s0 = s, s1 = s + seg;
    s = s1;
    // Skipping empty segments also protects the divisions by seg below.
    if (seg <= 0.0f || s1 < from || s0 > to) continue;
    // With points at 0, 1, 2 and 3, the range 0.5 to 2.25 gives 0.5, 1, 2 and 2.25. A negative
    // start is clamped to the path's first point.
    if (out.empty()) out.push_back(lerp(a, b, std::clamp((from - s0) / seg, 0.0f, 1.0f)));
    if (s1 <= to) {
      out.push_back(b);
    } else {
      out.push_back(lerp(a, b, (to - s0) / seg));
      break;
    }
  }
  if (out.size() == 1) out.clear();
  return out;
}

float DistanceXY(const Path& path, glm::vec2 p) {
  // An empty path keeps this value, so RunsClearOf treats it as far from everything.
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < path.size(); ++i) {
    glm::vec2 a(path[i].position);
    if (i + 1 == path.size()) {
      best = std::min(best, glm::length(p - a));
      break;
    }
    glm::vec2 b(path[i + 1].position);
    glm::vec2 ab = b - a;
    float l2 = glm::dot(ab, ab);
    // Clamping holds the nearest point within the segment; a zero-length segment is measured from
    // its start.
    float f = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(p - (a + ab * f)));
  }
  return best;
}

std::vector<Path> RunsClearOf(const Path& path, const std::vector<const Path*>& others, float clearance) {
  std::vector<Path> runs;
  Path run;
  for (const PathPoint& p : path) {
    bool clear = true;
    for (const Path* o : others) clear = clear && DistanceXY(*o, glm::vec2(p.position)) >= clearance;
    if (clear) {
      run.push_back(p);
    } else {
      // A lone clear point makes no line, so it is dropped.
      if (run.size() >= 2) runs.push_back(run);
      run.clear();
    }
  }
  if (run.size() >= 2) runs.push_back(run);
  return runs;
}
