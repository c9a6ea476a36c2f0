// Laying meshes out for the lit shader and uploading them.
#include "engine/sdl/mesh_buffers.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void AppendMesh(const Mesh& m, const glm::mat4& model, const glm::vec4& colour, std::vector<float>& vertices,
                std::vector<std::uint32_t>& indices) {
  // The inverse transpose keeps normals at right angles to their faces under uneven scale: with x
  // scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0). Lengths are not restored here; the lit
  // vertex shader normalises.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  // Indices are shifted by the vertices already in the list, so meshes can share one buffer: 24
  // floats in it give base 2.
  const auto base = static_cast<std::uint32_t>(vertices.size() / kFloatsPerVertex);
  const std::size_t n = m.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 p = glm::vec3(model * glm::vec4(m.vertices[i], 1.0f));
    const glm::vec3 nrm = normalMatrix * (i < m.normals.size() ? m.normals[i] : glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::vec2 uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.0f);
    const glm::vec4 c = (i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f)) * colour;
    vertices.insert(vertices.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // Taken only after the last insert, as each one may move the vector's storage.
  const float* laid = vertices.data() + static_cast<std::size_t>(base) * kFloatsPerVertex;
  auto position = [&](std::uint32_t i) { return glm::vec3(laid[i * kFloatsPerVertex], laid[i * kFloatsPerVertex + 1], laid[i * kFloatsPerVertex + 2]); };
  auto normal = [&](std::uint32_t i) {
    return glm::vec3(laid[i * kFloatsPerVertex + 3], laid[i * kFloatsPerVertex + 4], laid[i * kFloatsPerVertex + 5]);
  };
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    // For a (0,0,0), b (1,0,0) and c (0,1,0) the cross product is (0,0,1); with all three normals
    // at (0,0,-1) the dot is -3, so b and c change places.
    const glm::vec3 facing = glm::cross(position(b) - position(a), position(c) - position(a));
    if (glm::dot(facing, normal(a) + normal(b) + normal(c)) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

void MeshBuffers::Create() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array records this binding, so it has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // Offsets come to 0, 3, 6 and 8 floats in a stride of 48 bytes; a is the location number in
    // the shaders.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[a]);
  }
  glBindVertexArray(0);
}

void MeshBuffers::Upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices) {
  if (!vao) Create();
  // This also brings back the index buffer; the array buffer is not part of that state and is
  // bound by hand.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount = static_cast<GLsizei>(indices.size());
}

// The zeroed names make a second Free do nothing and let a later Upload create new objects.
void MeshBuffers::Free() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  *this = MeshBuffers{};
}

}  // namespace engine
