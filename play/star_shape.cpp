// The star prism: a fan for each face and a quad per edge, normals set for the light.
#include "play/star_shape.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

// Builds the star by walking a rim that alternates between the outer and inner radius, then
// reusing that outline for both faces and the side walls. Each part adds its own vertices, because
// a shared corner would need two normals and the edges would lose their hard shading. Five points
// give 10 rim corners, 11 vertices per face and 40 for the walls, 62 in all.
std::shared_ptr<engine::Mesh> StarMesh(float outerRadius, float innerRadius, float depth, int points) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "star";
  // Fewer than three points are raised to three, so the rim has at least six corners.
  const int rim = 2 * std::max(points, 3);
  std::vector<glm::vec3> outline;
  for (int i = 0; i < rim; ++i) {
    const float a = glm::radians(90.0f) + static_cast<float>(i) * glm::two_pi<float>() / static_cast<float>(rim);
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back({r * std::cos(a), r * std::sin(a), 0.0f});
  }
  const float zf = -0.5f * depth, zb = 0.5f * depth;
  auto face = [&](float z, float nz) {
    const auto centre = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.push_back({0.0f, 0.0f, z});
    m->normals.push_back({0.0f, 0.0f, nz});
    m->uv.push_back({0.5f, 0.5f});
    for (const glm::vec3& p : outline) {
      m->vertices.push_back({p.x, p.y, z});
      m->normals.push_back({0.0f, 0.0f, nz});
      // The outer circle maps onto the unit square: with radius 0.3 the top point gets v = 0.5 +
      // 0.3 / 0.6 = 1.
      m->uv.push_back({0.5f + p.x / (2.0f * outerRadius), 0.5f + p.y / (2.0f * outerRadius)});
    }
    for (int i = 0; i < rim; ++i) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
      const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % rim);
      // Counter-clockwise as seen from the side the face looks to.
      if (nz < 0.0f)
        m->indices.insert(m->indices.end(), {centre, b, a});
      else
        m->indices.insert(m->indices.end(), {centre, a, b});
    }
  };
  face(zf, -1.0f);
  face(zb, 1.0f);
  for (int i = 0; i < rim; ++i) {
    const glm::vec3 p = outline[i], q = outline[(i + 1) % rim];
    // The outline runs counter-clockwise, so turning the edge direction a quarter turn clockwise
    // points the normal outwards.
    const glm::vec3 n = glm::normalize(glm::vec3(q.y - p.y, p.x - q.x, 0.0f));
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (const glm::vec3& v : {glm::vec3(p.x, p.y, zf), glm::vec3(q.x, q.y, zf), glm::vec3(q.x, q.y, zb),
                               glm::vec3(p.x, p.y, zb)}) {
      m->vertices.push_back(v);
      m->normals.push_back(n);
      m->uv.push_back({0.0f, 0.0f});
    }
    m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return m;
}

// The shape fields are read once here; changing them later does not alter the mesh.
void StarShape::Awake() {
  engine::MeshFilter* f = GetComponent<engine::MeshFilter>();
  if (!f) f = gameObject().AddComponent<engine::MeshFilter>();
  f->mesh = StarMesh(outerRadius, innerRadius, depth, points);
}
