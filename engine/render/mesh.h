// Triangle meshes and the shapes the game builds its objects from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/registry.h"

namespace engine {

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors;  // optional, per vertex
  std::vector<std::uint32_t> indices;
  std::uint64_t version = 1;      // bump after editing so the renderer re-uploads

  void RecalculateNormals();
  // Kept until the version changes: renderers ask every frame.
  void Bounds(glm::vec3& min, glm::vec3& max) const;
  void Append(const Mesh& other, const glm::mat4& transform);
  void Changed() { ++version; }

 private:
  mutable std::uint64_t boundsVersion_ = 0;
  mutable std::size_t boundsVertices_ = 0;
  mutable glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

namespace Meshes {
std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
std::shared_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments = 4);
std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));  // in x-y, facing -z (the camera)
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 16, int sectors = 24);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int sectors = 24);  // along y
std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int rings = 24, int sides = 12);  // in x-y
// A named shape with parameters, as written in scene and template files.
std::shared_ptr<Mesh> FromJson(const Json& j, const LoadContext& c);
}  // namespace Meshes

template <>
struct FieldTraits<std::shared_ptr<Mesh>> : PlainCopy<std::shared_ptr<Mesh>> {
  static void Load(std::shared_ptr<Mesh>& v, const Json& j, const LoadContext& c) { v = Meshes::FromJson(j, c); }
};

}  // namespace engine
