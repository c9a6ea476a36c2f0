// The art shapes, built from the engine's shapes and from sweeps.
#include "board/art_shapes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "board/mesh_sweep.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::mat4 Move(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

}  // namespace

// The engine's cylinder stands along y; a quarter turn about x swings +y onto +z, and the move
// then centres it halfway between front and back. Front must be the smaller z, since back - front
// is the height: -0.39 to -0.33 gives a plate 0.06 thick centred at -0.36.
void Disc(engine::Mesh& out, glm::vec2 c, float radius, float front, float back, int sectors) {
  auto cyl = engine::Meshes::Cylinder(radius, back - front, sectors);  // along y
  glm::mat4 t = Move(glm::vec3(c, (front + back) * 0.5f)) *
                glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(1, 0, 0));
  out.Append(*cyl, t);
}

void Ring(engine::Mesh& out, glm::vec2 c, float radius, float tube, float z, int rings, int sides) {
  out.Append(*engine::Meshes::Torus(radius, tube, rings, sides), Move(glm::vec3(c, z)));
}

void OpenRing(engine::Mesh& out, glm::vec2 c, float radius, float tube, float z, glm::vec2 open, float gapHalf) {
  float at = std::atan2(open.y, open.x);
  // The arc starts where its perpendicular distance to the open line is gapHalf: with radius 1 and
  // gapHalf 0.5 that is 30 degrees, so 300 degrees of ring remain. The cap at 1 keeps asin in its
  // domain; a gapHalf of radius or more leaves half a ring.
  float half = std::asin(std::min(1.0f, gapHalf / radius));
  Sweep(out, ArcPath(c, radius, at + half, at + 2 * kPi - half, radius * kRingStep), TubeProfile(tube, {0.0f, z}, 8), true, true);
}

void Rounded(engine::Mesh& out, glm::vec3 c, glm::vec3 size, float radius, int segments) {
  out.Append(*engine::Meshes::RoundedBox(size, radius, segments), Move(c));
}

void Ball(engine::Mesh& out, glm::vec3 c, float radius, int rings, int sectors) {
  out.Append(*engine::Meshes::Sphere(radius, rings, sectors), Move(c));
}

// The balls are centred on a and b, so the rod reaches one radius past each point: the glove's
// finger ends at y = 0.78 with radius 0.22, which puts the fingertip at 1.0.
void Capsule(engine::Mesh& out, glm::vec3 a, glm::vec3 b, float radius, int sectors) {
  glm::vec3 d = b - a;
  float len = glm::length(d);
  // Coincident ends have no direction to normalise, so only the two balls are added.
  if (len > 1e-5f) {
    glm::vec3 y = d / len;
    // The reference axis must not be near parallel to the rod, or the cross product collapses;
    // within about 26 degrees of z, x takes over.
    glm::vec3 ref = std::abs(y.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    glm::vec3 x = glm::normalize(glm::cross(y, ref));
    glm::vec3 z = glm::cross(x, y);
    glm::mat4 basis(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4((a + b) * 0.5f, 1));
    out.Append(*engine::Meshes::Cylinder(radius, len, sectors), basis);
  }
  Ball(out, a, radius, sectors / 2, sectors);
  Ball(out, b, radius, sectors / 2, sectors);
}

void Gem(engine::Mesh& out, glm::vec3 c, float radius, float height, int facets) {
  // Remembers where the new triangles start, so the orienting pass below begins there and not at
  // what the mesh already held.
  std::size_t first = out.indices.size();
  glm::vec3 tip = c + glm::vec3(0, 0, -height * 0.6f), foot = c + glm::vec3(0, 0, height * 0.4f);
  for (int i = 0; i < facets; ++i) {
    float a0 = 2 * kPi * i / facets, a1 = 2 * kPi * (i + 1) / facets;
    glm::vec3 p0 = c + glm::vec3(std::cos(a0), std::sin(a0), 0) * radius;
    glm::vec3 p1 = c + glm::vec3(std::cos(a1), std::sin(a1), 0) * radius;
    // Each facet gives one triangle to the tip and one to the foot. Neither shares vertices, which
    // keeps the faces flat: 8 facets make 16 triangles and 48 vertices.
    for (glm::vec3 apex : {tip, foot}) {
      glm::vec3 n = glm::normalize(glm::cross(p1 - apex, p0 - apex));
      // A normal that points back towards the centre is flipped, using the direction from c to the
      // triangle's middle as outward.
      if (glm::dot(n, (p0 + p1 + apex) / 3.0f - c) < 0) n = -n;
      auto base = static_cast<std::uint32_t>(out.vertices.size());
      for (glm::vec3 p : {apex, p0, p1}) {
        out.vertices.push_back(p);
        out.normals.push_back(n);
        out.uv.push_back({0, 0});
        // Colours are optional, but once a mesh has them there must be one per vertex; white keeps
        // the arrays in step.
        if (!out.colors.empty()) out.colors.push_back(glm::vec4(1.0f));
      }
      out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    }
  }
  OrientTriangles(out, first);
  out.Changed();
}

// Needs at least one turn, as the sample count divides f. The centre line runs from y = wire to
// length - wire, leaving room for the wire's thickness at both ends.
void Coil(engine::Mesh& out, float length, float radius, float wire, int turns, float z) {
  Path helix;
  int n = turns * 24;
  for (int i = 0; i <= n; ++i) {
    float f = static_cast<float>(i) / n;
    float a = f * turns * 2 * kPi;
    PathPoint p;
    p.position = glm::vec3(std::cos(a) * radius, wire + f * (length - 2 * wire), z + std::sin(a) * radius);
    glm::vec3 d(-std::sin(a) * radius * turns * 2 * kPi, length, std::cos(a) * radius * turns * 2 * kPi);
    p.tangent = glm::normalize(d);
    glm::vec3 radial(std::cos(a), 0, std::sin(a));
    // Taking the side from the radial direction makes the frame turn with the helix, so the
    // profile does not twist along the wire.
    p.side = glm::normalize(radial - p.tangent * glm::dot(radial, p.tangent));
    p.up = glm::cross(p.tangent, p.side);
    helix.push_back(p);
  }
  Sweep(out, helix, TubeProfile(wire, glm::vec2(0.0f), 8), true, true);
}

void ArrowHead(engine::Mesh& out, glm::vec2 tip, glm::vec2 dir, float length, float width, float front,
               float back) {
  // Only the direction of dir matters, not its length, but it must not be zero. s is d turned a
  // quarter turn anticlockwise.
  glm::vec2 d = glm::normalize(dir), s(-d.y, d.x);
  glm::vec2 base = tip - d * length;
  Prism(out, {tip, base + s * (width * 0.5f), base - s * (width * 0.5f)}, front, back);
}

void RaisedHead(engine::Mesh& out, glm::vec2 tip, glm::vec2 dir, float length, float width, float back, float height) {
  glm::vec2 d = glm::normalize(dir), s(-d.y, d.x);
  glm::vec2 base = tip - d * length;
  const glm::vec3 corners[3] = {glm::vec3(tip, back), glm::vec3(base + s * (width * 0.5f), back),
                                glm::vec3(base - s * (width * 0.5f), back)};
  // The peak sits 62% of the length back from the tip. Only the three sloping faces are built, so
  // the underside at back stays open.
  const glm::vec3 apex(tip - d * (length * 0.62f), back - height);
  std::size_t first = out.indices.size();
  for (int i = 0; i < 3; ++i) {
    glm::vec3 a = corners[i], b = corners[(i + 1) % 3];
    glm::vec3 n = glm::normalize(glm::cross(b - a, apex - a));
    if (n.z > 0) n = -n;  // every face looks towards the camera
    auto v = static_cast<std::uint32_t>(out.vertices.size());
    for (glm::vec3 p : {a, b, apex}) {
      out.vertices.push_back(p);
      out.normals.push_back(n);
      out.uv.push_back({0, 0});
      if (!out.colors.empty()) out.colors.push_back(glm::vec4(1.0f));
    }
    out.indices.insert(out.indices.end(), {v, v + 1, v + 2});
  }
  OrientTriangles(out, first);
  out.Changed();
}

void CurvedArrow(engine::Mesh& out, glm::vec2 c, float radius, float a0, float a1, float rod, float back, bool both) {
  Path arc = ArcPath(c, radius, a0, a1, 0.3f);
  if (arc.size() < 2) return;
  // The rod's centre is 0.6 rod in front of back, so it sinks slightly below that depth and its
  // top stands 1.6 rod above it, under the head's 2.2.
  Sweep(out, arc, TubeProfile(rod, {0.0f, back - rod * 0.6f}, 6), !both, false);
  auto head = [&](const PathPoint& at, float sign) {
    glm::vec2 dir = glm::vec2(at.tangent) * sign;
    // The tip lies 3.2 rod past the arc's end and the head is 4.4 long, so its base overlaps the
    // rod by 1.2: for rod 0.1, 0.32 ahead and 0.12 behind.
    RaisedHead(out, glm::vec2(at.position) + dir * (rod * 3.2f), dir, rod * 4.4f, rod * 5.2f, back, rod * 2.2f);
  };
  head(arc.back(), 1.0f);
  if (both) head(arc.front(), -1.0f);
}

// Corners reach beyond r, to about 1.27 r for the triangle and 1.16 r for the square. A car mark
// with r = 0.27 thus extends to 0.34, still inside its 0.42 badge.
void ColourShape(engine::Mesh& out, ColorTileType colour, glm::vec2 c, float r, float front, float back) {
  switch (colour) {
    case ColorTileType::Red: Disc(out, c, r, front, back, 20); break;
    case ColorTileType::Blue:
      Prism(out, {c + glm::vec2(0, r * 1.1f), c + glm::vec2(-r * 1.05f, -r * 0.72f), c + glm::vec2(r * 1.05f, -r * 0.72f)},
            front, back);
      break;
    case ColorTileType::Yellow: {
      float h = r * 0.82f;
      Prism(out, {c + glm::vec2(-h, -h), c + glm::vec2(h, -h), c + glm::vec2(h, h), c + glm::vec2(-h, h)}, front, back);
      break;
    }
    case ColorTileType::Normal: break;
  }
}

// Builds one triangular prism per spike, the first pointing straight up, around a core polygon
// through the valleys. With 18 points the tips are 20 degrees apart and each valley 10 degrees
// from its tip.
void Star(engine::Mesh& out, glm::vec2 c, int points, float outer, float inner, float front, float back) {
  std::vector<glm::vec2> core;
  for (int i = 0; i < points; ++i) {
    float a = 2 * kPi * i / points + kPi * 0.5f;
    float b = a + kPi / points;
    glm::vec2 tip = c + glm::vec2(std::cos(a), std::sin(a)) * outer;
    glm::vec2 l = c + glm::vec2(std::cos(a - kPi / points), std::sin(a - kPi / points)) * inner;
    glm::vec2 r = c + glm::vec2(std::cos(b), std::sin(b)) * inner;
    Prism(out, {tip, l, r}, front, back);
    // One spike's r is the next one's l, so storing r alone lists every valley once, and the
    // core's edges meet the spikes' bases.
    core.push_back(r);
  }
  Prism(out, core, front, back);
}

}  // namespace art
