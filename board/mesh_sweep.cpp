// Sweeps and extrusions.
#include "board/mesh_sweep.h"

#include <cmath>

namespace {

// Appends swept and extruded solids to a mesh, leaving the geometry already in it alone. Sweep,
// Cap and Prism note the index count, add triangles without care for their winding, then have
// OrientTriangles turn the new ones to match their normals. The normals therefore decide which way
// a face points and must be right before that step. Sweep and Prism call Changed last, once the
// arrays are complete.
constexpr float kPi = 3.14159265358979f;

// Returns the new vertex's index. A mesh that already has colours gets a white one too, so the
// arrays stay equally long; one without colours stays without.
std::uint32_t Add(engine::Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  if (!m.colors.empty()) m.colors.push_back(glm::vec4(1.0f));
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

glm::vec3 At(const PathPoint& p, glm::vec2 q) { return p.position + p.side * q.x + p.up * q.y; }
glm::vec3 Dir(const PathPoint& p, glm::vec2 n) {
  glm::vec3 d = p.side * n.x + p.up * n.y;
  float l = glm::length(d);
  return l > 0.0f ? d / l : p.up;
}

// Closes an end with a triangle fan around the mean of the edges' start points. The cap has its
// own vertices, so its flat normal does not blend into the sides.
void Cap(engine::Mesh& m, const PathPoint& p, const Profile& profile, glm::vec3 normal) {
  if (profile.empty()) return;
  glm::vec2 c(0.0f);
  for (const ProfileEdge& e : profile) c += e.a;
  c /= static_cast<float>(profile.size());
  std::size_t first = m.indices.size();
  std::uint32_t centre = Add(m, At(p, c), normal, {0.5f, 0.5f});
  for (const ProfileEdge& e : profile) {
    std::uint32_t a = Add(m, At(p, e.a), normal, {0, 0});
    std::uint32_t b = Add(m, At(p, e.b), normal, {1, 0});
    m.indices.insert(m.indices.end(), {centre, a, b});
  }
  OrientTriangles(m, first);
}

}  // namespace

// The normals are radial, so neighbouring faces agree at their shared edge and shade smoothly.
// With 10 sides each face spans 36 degrees.
Profile TubeProfile(float radius, glm::vec2 centre, int sides) {
  Profile p;
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    glm::vec2 n0(std::cos(a0), std::sin(a0)), n1(std::cos(a1), std::sin(a1));
    p.push_back({centre + n0 * radius, centre + n1 * radius, n0, n1});
  }
  return p;
}

// The fixed normals point outwards only while hw is positive and front is less than back.
Profile BoxProfile(float hw, float front, float back) {
  glm::vec2 lf(-hw, front), rf(hw, front), rb(hw, back), lb(-hw, back);
  return {{lf, rf, {0, -1}, {0, -1}}, {rf, rb, {1, 0}, {1, 0}}, {rb, lb, {0, 1}, {0, 1}}, {lb, lf, {-1, 0}, {-1, 0}}};
}

void Sweep(engine::Mesh& m, const Path& fine, const Profile& profile, bool capStart, bool capEnd) {
  // Straights need no points between their ends and curves few: triangles cost on every frame.
  const Path path = Simplified(fine);
  if (path.size() < 2) return;
  std::size_t first = m.indices.size();
  float along = 0.0f;
  for (const ProfileEdge& e : profile) {
    // Each profile edge makes its own strip, so the texture's v coordinate restarts at zero with
    // it.
    along = 0.0f;
    std::uint32_t prevA = 0, prevB = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (i > 0) along += glm::length(path[i].position - path[i - 1].position);
      std::uint32_t a = Add(m, At(path[i], e.a), Dir(path[i], e.na), {0, along});
      std::uint32_t b = Add(m, At(path[i], e.b), Dir(path[i], e.nb), {1, along});
      if (i > 0) m.indices.insert(m.indices.end(), {prevA, prevB, b, prevA, b, a});
      prevA = a;
      prevB = b;
    }
  }
  OrientTriangles(m, first);
  if (capStart) Cap(m, path.front(), profile, -path.front().tangent);
  if (capEnd) Cap(m, path.back(), profile, path.back().tangent);
  m.Changed();
}

void Prism(engine::Mesh& m, const std::vector<glm::vec2>& outline, float front, float back) {
  if (outline.size() < 3) return;
  std::size_t first = m.indices.size();
  glm::vec2 c(0.0f);
  for (glm::vec2 p : outline) c += p;
  c /= static_cast<float>(outline.size());
  for (float z : {front, back}) {
    glm::vec3 n(0, 0, z == front ? -1.0f : 1.0f);
    std::uint32_t centre = Add(m, glm::vec3(c, z), n, {0.5f, 0.5f});
    std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (glm::vec2 p : outline) Add(m, glm::vec3(p, z), n, {0.5f, 0.5f});
    // The modulo joins the last point to the first: with 4 points, i = 3 uses base + 3 and base +
    // 0.
    for (std::uint32_t i = 0; i < outline.size(); ++i)
      m.indices.insert(m.indices.end(), {centre, base + i, base + (i + 1) % static_cast<std::uint32_t>(outline.size())});
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec2 d = b - a;
    glm::vec2 n2 = glm::normalize(glm::vec2(d.y, -d.x));
    // The outline may run either way round, because a normal pointing towards the centre is
    // flipped. Neighbouring points must differ, or the edge has no direction to normalise.
    if (glm::dot(n2, a - c) < 0.0f) n2 = -n2;
    glm::vec3 n(n2, 0.0f);
    std::uint32_t q0 = Add(m, glm::vec3(a, front), n, {0, 0});
    std::uint32_t q1 = Add(m, glm::vec3(b, front), n, {1, 0});
    std::uint32_t q2 = Add(m, glm::vec3(b, back), n, {1, 1});
    std::uint32_t q3 = Add(m, glm::vec3(a, back), n, {0, 1});
    m.indices.insert(m.indices.end(), {q0, q1, q2, q0, q2, q3});
  }
  OrientTriangles(m, first);
  m.Changed();
}

// firstIndex must be the start of a triangle. For a (0,0,0), b (1,0,0), c (0,1,0) the cross
// product is (0,0,1); with normals of (0,0,-1) the dot product is -3, so b and c swap.
void OrientTriangles(engine::Mesh& m, std::size_t firstIndex) {
  for (std::size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3& a = m.vertices[m.indices[i]];
    const glm::vec3& b = m.vertices[m.indices[i + 1]];
    const glm::vec3& c = m.vertices[m.indices[i + 2]];
    glm::vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}
