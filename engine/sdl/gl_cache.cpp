// Mesh and texture uploads, and freeing them when their owners are gone.
#include "engine/sdl/gl_cache.h"

#include <vector>

#include "engine/sdl/texture_levels.h"

namespace engine {

namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

void Free(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = GpuMesh{};
}

}  // namespace

GlCache::GlCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlCache::~GlCache() {
  for (auto& [k, g] : meshes_) Free(g);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [k, p] : pages_) glDeleteTextures(1, &p.id);
  glDeleteTextures(1, &white_);
}

void GlCache::Upload(GpuMesh& g, const engine::Mesh& m) {
  const std::size_t n = m.vertices.size();
  std::vector<float> data(n * kFloatsPerVertex);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    const glm::vec3 p = m.vertices[i];
    const glm::vec3 nrm = i < m.normals.size() ? m.normals[i] : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec2 uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.0f);
    const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
    const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    for (int k = 0; k < kFloatsPerVertex; ++k) v[k] = values[k];
  }
  // Indices past the vertex array would read outside the buffer: drop such triangles.
  std::vector<std::uint32_t> indices;
  indices.reserve(m.indices.size());
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    if (m.indices[i] < n && m.indices[i + 1] < n && m.indices[i + 2] < n)
      indices.insert(indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += static_cast<std::size_t>(sizes[a]);
    }
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.version = m.version;
}

const GpuMesh& GlCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // A different mesh at a recycled address starts over.
  if (g.vao && g.owner.lock() != mesh) Free(g);
  if (!g.vao || g.version != mesh->version) {
    g.owner = mesh;
    Upload(g, *mesh);
  }
  g.lastUsed = frame_;
  return g;
}

GLuint GlCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
    return white_;
  GpuTexture& t = textures_[texture.get()];
  if (t.id && t.owner.lock() != texture) {
    glDeleteTextures(1, &t.id);
    t = GpuTexture{};
  }
  if (!t.id || t.version != texture->version) {
    if (!t.id) glGenTextures(1, &t.id);
    t.owner = texture;
    t.version = texture->version;
    glBindTexture(GL_TEXTURE_2D, t.id);
    const std::vector<TextureLevel> levels =
        TextureLevels(texture->rgba.data(), texture->width, texture->height, texture->filterLinear);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, levels[i].rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture->filterLinear) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
  }
  t.lastUsed = frame_;
  return t.id;
}

GLuint GlCache::AtlasPage(const engine::AtlasPage& page) {
  Page& p = pages_[&page];
  if (!p.id) {
    glGenTextures(1, &p.id);
    glBindTexture(GL_TEXTURE_2D, p.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
    p.version = page.version;
  } else if (p.version != page.version) {
    glBindTexture(GL_TEXTURE_2D, p.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
    p.version = page.version;
  }
  return p.id;
}

void GlCache::EndFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
