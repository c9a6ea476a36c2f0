// Meshes laid out for the lit shader: every triangle faces where its normals point (so culling the
// faces turned away never hides a front), under mirroring models too; bad indices are dropped.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/sdl/mesh_buffers.h"

namespace {

glm::vec3 At(const std::vector<float>& v, std::uint32_t i, int offset) {
  const float* f = &v[static_cast<std::size_t>(i) * engine::kFloatsPerVertex + offset];
  return {f[0], f[1], f[2]};
}

// How far each laid-out triangle faces along its vertex normals (positive: it faces them).
std::vector<float> Facings(const std::vector<float>& v, const std::vector<std::uint32_t>& idx) {
  std::vector<float> out;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec3 a = At(v, idx[i], 0), b = At(v, idx[i + 1], 0), c = At(v, idx[i + 2], 0);
    const glm::vec3 n = At(v, idx[i], 3) + At(v, idx[i + 1], 3) + At(v, idx[i + 2], 3);
    out.push_back(glm::dot(glm::cross(b - a, c - a), n));
  }
  return out;
}

// Two triangles of one quad facing -z: the first wound to face it, the second against it.
engine::Mesh HalfWrongQuad() {
  engine::Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m.normals.assign(4, glm::vec3(0, 0, -1));
  m.uv.assign(4, glm::vec2(0.0f));
  m.indices = {0, 2, 1, 0, 2, 3};
  return m;
}

TEST(MeshLayout, TrianglesFaceTheirNormalsUnderEveryModel) {
  const struct {
    const char* name;
    glm::mat4 model;
  } cases[] = {
      {"identity", glm::mat4(1.0f)},
      {"turned", glm::rotate(glm::mat4(1.0f), 2.0f, glm::vec3(0.3f, 1.0f, 0.2f))},
      {"mirrored", glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f))},
      {"mirrored and moved", glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 1)) * glm::scale(glm::mat4(1.0f), glm::vec3(2, -1, 1))},
  };
  for (const auto& c : cases) {
    std::vector<float> v;
    std::vector<std::uint32_t> idx;
    engine::AppendMesh(HalfWrongQuad(), c.model, glm::vec4(1.0f), v, idx);
    ASSERT_EQ(idx.size(), 6u) << c.name;
    for (float f : Facings(v, idx)) EXPECT_GT(f, 0.0f) << c.name;
  }
}

TEST(MeshLayout, AppendsAfterWhatIsThereTintsAndDropsTrianglesPastTheVertices) {
  std::vector<float> v;
  std::vector<std::uint32_t> idx;
  engine::AppendMesh(HalfWrongQuad(), glm::mat4(1.0f), glm::vec4(1.0f), v, idx);
  engine::Mesh bad = HalfWrongQuad();
  bad.indices = {0, 2, 1, 0, 2, 9};
  bad.colors.assign(4, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
  engine::AppendMesh(bad, glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)), glm::vec4(1.0f, 0.5f, 1.0f, 1.0f), v, idx);
  ASSERT_EQ(v.size(), 8u * engine::kFloatsPerVertex);
  ASSERT_EQ(idx.size(), 9u);  // the second mesh's bad triangle is gone
  for (std::size_t i = 6; i < 9; ++i) EXPECT_GE(idx[i], 4u);
  EXPECT_EQ(At(v, 4, 0), glm::vec3(5, 0, 0));
  EXPECT_EQ(At(v, 4, 8), glm::vec3(0.5f, 0.5f, 1.0f));  // vertex colour times the tint
}

}  // namespace
