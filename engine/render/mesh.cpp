// Mesh utilities and the built-in shapes. Triangles face outwards: for a triangle (a, b, c),
// cross(b - a, c - a) points along the outside normal.
#include "engine/render/mesh.h"

#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Builds the stock shapes and provides normals, bounds and merging for meshes. The shape builders
// push vertices with outward normals, then triangles in whichever winding is handy, and finally
// call Orient, which needs both to be complete. FromJson turns a description into a call to one of
// these builders and shares the result through a cache for as long as someone holds it. Methods
// that edit a mesh finish with Changed, which makes the cached bounds stale.
constexpr float kPi = 3.14159265358979f;

// Flips triangles whose winding disagrees with their vertex normals.
void Orient(Mesh& m) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3& a = m.vertices[m.indices[i]];
    const glm::vec3& b = m.vertices[m.indices[i + 1]];
    const glm::vec3& c = m.vertices[m.indices[i + 2]];
    // The sum is left unnormalised because only the sign of the dot product matters.
    glm::vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    // Swapping two corners reverses the winding. A triangle without area gives 0 and is left
    // alone.
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // The corners must go round the quad's edge in order; it is split along the diagonal from a to
  // c.
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Grows the three arrays together so they share one index, and returns that index.
std::uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A cube-face grid mapped through a function: used by the box and the rounded box. lines(axis)
// gives the grid lines across a face along that axis, as fractions from 0 to 1.
template <class Map, class Lines>
void CubeFaces(Mesh& m, Map map, Lines lines) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Starts from an axis not parallel to n, or the cross product would be zero. The resulting u
    // and v can point along negative axes: for +x they are -z and -y, so lines() has to accept
    // either sign.
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    u = glm::cross(u, n);
    glm::vec3 v = glm::cross(u, n);
    // The two directions can have different numbers of lines, so rows are counted by across, not
    // by a common size.
    const std::vector<float> ss = lines(u), ts = lines(v);
    const auto across = static_cast<std::uint32_t>(ss.size());
    // Faces share no vertices, so each can have its own normals and texture coordinates along an
    // edge.
    std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (float t : ts)
      for (float s : ss) {
        glm::vec3 p = n + u * (s * 2 - 1) + v * (t * 2 - 1);  // on the [-1, 1] cube
        glm::vec3 pos, nor;
        map(p, n, pos, nor);
        AddVertex(m, pos, nor, {s, t});
      }
    for (std::uint32_t j = 0; j + 1 < ts.size(); ++j)
      for (std::uint32_t i = 0; i + 1 < across; ++i) {
        // Vertices lie row by row. With 3 lines across, the cell at j = 1, i = 0 starts at base +
        // 3 and its upper neighbour is base + 6.
        std::uint32_t a = base + j * across + i;
        AddQuad(m, a, a + 1, a + across + 1, a + across);
      }
  }
}

}  // namespace

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    // The cross product is as long as twice the triangle's area, so larger triangles weigh more in
    // the average.
    glm::vec3 n = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (auto& n : normals) {
    float l = glm::length(n);
    // A vertex touched by no triangle with area has no direction to normalise, so it gets -z.
    n = l > 0.0f ? n / l : glm::vec3(0, 0, -1);
  }
  Changed();
}

void Mesh::Bounds(glm::vec3& mn, glm::vec3& mx) const {
  // The vertex count catches additions made without a version bump. Moving vertices in place keeps
  // the count, so the editor must call Changed() or the old box is returned.
  if (boundsVersion_ != version || boundsVertices_ != vertices.size()) {
    boundsVersion_ = version;
    boundsVertices_ = vertices.size();
    // An empty mesh reports a zero-sized box at the origin rather than the extreme starting values
    // used below.
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    if (!vertices.empty()) {
      boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
      boundsMax_ = glm::vec3(std::numeric_limits<float>::lowest());
      for (const auto& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
      }
    }
  }
  mn = boundsMin_;
  mx = boundsMax_;
}

void Mesh::Append(const Mesh& o, const glm::mat4& t) {
  // Taken before vertices are added, so the other mesh's indices can be shifted past the existing
  // ones: with 8 vertices here, its index 3 becomes 11.
  std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale. It
  // requires a transform that does not flatten an axis.
  glm::mat3 nt = glm::transpose(glm::inverse(glm::mat3(t)));
  for (std::size_t i = 0; i < o.vertices.size(); ++i) {
    vertices.push_back(glm::vec3(t * glm::vec4(o.vertices[i], 1.0f)));
    normals.push_back(i < o.normals.size() ? glm::normalize(nt * o.normals[i]) : glm::vec3(0, 0, -1));
    uv.push_back(i < o.uv.size() ? o.uv[i] : glm::vec2(0.0f));
    if (!colors.empty() || !o.colors.empty()) {
      // Colours are optional, so vertices from before the first coloured mesh are filled in as
      // white. The size is one less because this vertex is already in the list: 8 old ones plus
      // this make 9, padded to 8 before the push.
      colors.resize(vertices.size() - 1, glm::vec4(1.0f));
      colors.push_back(i < o.colors.size() ? o.colors[i] : glm::vec4(1.0f));
    }
  }
  for (auto idx : o.indices) indices.push_back(base + idx);
  Changed();
}

namespace Meshes {

std::shared_ptr<Mesh> Box(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "box";
  glm::vec3 h = size * 0.5f;
  // Two grid lines each way make one quad per face: 24 vertices and 12 triangles in total.
  CubeFaces(
      *m,
      [&](glm::vec3 p, glm::vec3 n, glm::vec3& pos, glm::vec3& nor) {
        pos = p * h;
        nor = n;
      },
      [](glm::vec3) { return std::vector<float>{0.0f, 1.0f}; });
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "roundedbox";
  glm::vec3 h = size * 0.5f;
  // Capped at the smallest half size so that inner cannot go negative: a unit box with radius 0.8
  // gets 0.5 and becomes a sphere.
  float r = std::min({radius, h.x, h.y, h.z});
  glm::vec3 inner = h - glm::vec3(r);
  // Across a face, the fewer of two sets of grid lines: an even grid with the lines inside the
  // flat middle left out (its shading reaches in from the rim), or lines only where the face
  // bends, at even angle steps (a face turns through 45 degrees up to its edge).
  const int seg = std::max(2, segments * 2);
  // The default of 4 segments gives 2 steps of 22.5 degrees on each side of a face.
  const int steps = std::max(1, segments / 2);
  CubeFaces(
      *m,
      [&](glm::vec3 p, glm::vec3 n, glm::vec3& pos, glm::vec3& nor) {
        glm::vec3 onBox = p * h;
        // The nearest point of the inner box. Pushing out from it by r gives flat faces where only
        // one axis exceeds the inner box, and rounded edges and corners where two or three do.
        glm::vec3 core = glm::clamp(onBox, -inner, inner);
        glm::vec3 d = onBox - core;
        float l = glm::length(d);
        // With a zero radius the point is its own core, so there is no offset to take a direction
        // from and the face normal is used.
        nor = l > 1e-6f ? d / l : n;
        pos = core + nor * r;
      },
      [&](glm::vec3 axis) {
        const glm::vec3 a = glm::abs(axis);
        // The axis is a signed unit vector, so these dot products pick out that axis's half size
        // and flat half size.
        const float half = glm::dot(a, h), flat = glm::dot(a, inner);
        std::vector<float> even;
        // True when grid line k falls on the flat middle. A line is dropped only if both its
        // neighbours are flat too, which keeps the first flat line beside the bend.
        auto isFlat = [&](int k) { return std::abs(static_cast<float>(k) / seg * 2 - 1) * half <= flat; };
        for (int i = 0; i <= seg; ++i)
          if (i == 0 || i == seg || !(isFlat(i - 1) && isFlat(i) && isFlat(i + 1)))
            even.push_back(static_cast<float>(i) / seg);
        if (r <= 1e-6f) return even;
        std::vector<float> at;  // from the far edge in to the flat part, on one side
        // An offset of r * tan(angle) past the flat part gives a normal tilted by that angle, so
        // the steps turn evenly. At 45 degrees tan is 1 and the line lands on the face's edge.
        for (int i = steps; i >= 0; --i) at.push_back((flat + r * std::tan(kPi * 0.25f * i / steps)) / half);
        // With no flat part the innermost line is the centre; setting it to exactly 0 lets the
        // mirroring loop below recognise it and not add it twice.
        if (flat <= 1e-6f) at.back() = 0.0f;
        std::vector<float> bends;
        for (float c : at) bends.push_back((1.0f - c) * 0.5f);
        for (auto c = at.rbegin(); c != at.rend(); ++c)
          if (*c > 1e-6f || bends.back() < 0.5f - 1e-6f) bends.push_back((1.0f + *c) * 0.5f);
        // For a unit box with radius 0.1 and 4 segments, even keeps 4 of its 9 lines and bends has
        // 6, so even is used. A tie also goes to even.
        return bends.size() < even.size() ? bends : even;
      });
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> Quad(glm::vec2 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "quad";
  glm::vec2 h = size * 0.5f;
  // Faces a camera that looks along +z.
  glm::vec3 n(0, 0, -1);
  AddVertex(*m, {-h.x, -h.y, 0}, n, {0, 0});
  AddVertex(*m, {-h.x, h.y, 0}, n, {0, 1});
  AddVertex(*m, {h.x, h.y, 0}, n, {1, 1});
  AddVertex(*m, {h.x, -h.y, 0}, n, {1, 0});
  AddQuad(*m, 0, 1, 2, 3);
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int sectors) {
  auto m = std::make_shared<Mesh>();
  m->name = "sphere";
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float phi = v * kPi;
    // The last column repeats the first position with u = 1, so the texture does not run backwards
    // across the seam. The defaults give 17 * 25 = 425 vertices.
    for (int s = 0; s <= sectors; ++s) {
      float u = static_cast<float>(s) / sectors;
      float th = u * 2 * kPi;
      // At the poles sin(phi) is about 0, so a whole row gathers at one point, but its vertices
      // keep separate u values.
      glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      AddVertex(*m, n * radius, n, {u, 1 - v});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // Rows are sectors + 1 wide because of the repeated seam column.
      std::uint32_t a = r * (sectors + 1) + s;
      AddQuad(*m, a, a + 1, a + sectors + 2, a + sectors + 1);
    }
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int sectors) {
  auto m = std::make_shared<Mesh>();
  m->name = "cylinder";
  float h = height * 0.5f;
  for (int s = 0; s <= sectors; ++s) {
    float u = static_cast<float>(s) / sectors, th = u * 2 * kPi;
    glm::vec3 n(std::cos(th), 0, std::sin(th));
    AddVertex(*m, n * radius + glm::vec3(0, -h, 0), n, {u, 0});
    AddVertex(*m, n * radius + glm::vec3(0, h, 0), n, {u, 1});
  }
  // Side vertices come in pairs, bottom at even indices and top at odd ones, so the first quad is
  // 0, 1, 3, 2 round its edge.
  for (int s = 0; s < sectors; ++s) AddQuad(*m, s * 2, s * 2 + 1, s * 2 + 3, s * 2 + 2);
  // The caps get their own rim vertices with normals along y; sharing those of the side would
  // shade the edge as if it were round.
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 n(0, side, 0);
    std::uint32_t c = AddVertex(*m, {0, side * h, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= sectors; ++s) {
      float th = static_cast<float>(s) / sectors * 2 * kPi;
      AddVertex(*m, {std::cos(th) * radius, side * h, std::sin(th) * radius}, n,
                {0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f});
    }
    // A fan around the centre c, whose rim vertices follow it directly from c + 1.
    for (int s = 0; s < sectors; ++s) m->indices.insert(m->indices.end(), {c, c + 1 + s, c + 2 + s});
  }
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> Torus(float radius, float tube, int rings, int sides) {
  auto m = std::make_shared<Mesh>();
  m->name = "torus";
  for (int i = 0; i <= rings; ++i) {
    float u = static_cast<float>(i) / rings * 2 * kPi;
    glm::vec3 centre(std::cos(u) * radius, std::sin(u) * radius, 0);
    glm::vec3 out(std::cos(u), std::sin(u), 0);
    for (int j = 0; j <= sides; ++j) {
      float v = static_cast<float>(j) / sides * 2 * kPi;
      // The normal turns from straight out of the ring at v = 0 to +z after a quarter turn, and
      // the tube's surface lies along it at distance tube.
      glm::vec3 n = out * std::cos(v) + glm::vec3(0, 0, 1) * std::sin(v);
      AddVertex(*m, centre + n * tube, n, {static_cast<float>(i) / rings, static_cast<float>(j) / sides});
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sides; ++j) {
      std::uint32_t a = i * (sides + 1) + j;
      AddQuad(*m, a, a + 1, a + sides + 2, a + sides + 1);
    }
  Orient(*m);
  return m;
}

std::shared_ptr<Mesh> FromJson(const Json& j, const LoadContext& c) {
  auto& cache = Engine::Get().assets().meshCache();
  if (j.is_null()) return nullptr;
  // A bare name is expanded first, so "box" and {"shape": "box"} share one cache entry.
  Json desc = j.is_string() ? Json{{"shape", j}} : j;
  if (!desc.is_object() || !desc.contains("shape") || !desc["shape"].is_string())
    c.Fail("expected a shape name or {\"shape\": NAME, ...}");
  // The key is the description as written, before defaults are filled in, so spelling out a
  // default size makes a separate entry.
  std::string key = desc.dump();
  if (auto it = cache.find(key); it != cache.end())
    if (auto m = it->second.lock()) return m;
  auto num = [&](const char* k, float def) {
    if (!desc.contains(k)) return def;
    if (!desc[k].is_number()) c.Fail(std::string("shape parameter '") + k + "' must be a number");
    float v = def;
    LoadNumber(v, desc[k], c);
    return v;
  };
  // Subdivisions are bounded: a mistyped count must not build a mesh that fills memory.
  auto count = [&](const char* k, int def) {
    if (!desc.contains(k)) return def;
    int v = def;
    LoadNumber(v, desc[k], c);
    if (v < 1 || v > 512) c.Fail(std::string("shape parameter '") + k + "' must be a whole number from 1 to 512");
    return v;
  };
  auto vec = [&](const char* k, glm::vec3 def) {
    if (!desc.contains(k)) return def;
    glm::vec3 v;
    LoadVec(&v[0], 3, desc[k], c);
    return v;
  };
  std::string shape = desc["shape"].get<std::string>();
  std::shared_ptr<Mesh> m;
  if (shape == "box")
    m = Box(vec("size", glm::vec3(1.0f)));
  else if (shape == "roundedbox")
    m = RoundedBox(vec("size", glm::vec3(1.0f)), num("radius", 0.1f), count("segments", 4));
  else if (shape == "quad") {
    glm::vec3 s = vec("size", glm::vec3(1.0f));
    // Only x and y of the size matter, since a quad has no depth.
    m = Quad({s.x, s.y});
  } else if (shape == "sphere")
    m = Sphere(num("radius", 0.5f), count("rings", 16), count("sectors", 24));
  else if (shape == "cylinder")
    m = Cylinder(num("radius", 0.5f), num("height", 1.0f), count("sectors", 24));
  else if (shape == "torus")
    m = Torus(num("radius", 0.5f), num("tube", 0.15f), count("rings", 24), count("sides", 12));
  else
    c.Fail("unknown shape '" + shape + "'");
  // Stored as a weak reference, so the cache does not keep an unused mesh alive.
  cache[key] = m;
  return m;
}

}  // namespace Meshes

}  // namespace engine
