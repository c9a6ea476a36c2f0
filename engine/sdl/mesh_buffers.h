// Meshes as the lit shader reads them: interleaved vertices, triangles wound to face out, and the
// GL buffers that hold them. The mesh cache and the static batches both fill theirs here.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/sdl/gl.h"

namespace engine {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Appends the mesh moved by `model` and tinted by `colour`. Triangles are wound so that they face
// the way their vertex normals point (a mirroring model would turn them over): faces turned away
// from the camera can then be culled. Indices past the vertex array would read outside the
// buffer: such triangles are dropped.
void AppendMesh(const Mesh& mesh, const glm::mat4& model, const glm::vec4& colour, std::vector<float>& vertices,
                std::vector<std::uint32_t>& indices);

// One mesh's GL objects; made on the first upload, given back on destruction.
struct MeshBuffers {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // Makes the objects with the vertex layout set; Upload does it when they are missing.
  void Create();
  void Upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
  void Free();
};

}  // namespace engine
