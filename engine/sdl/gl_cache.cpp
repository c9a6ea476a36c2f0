// Mesh and texture uploads, and freeing them when their owners are gone.
#include "engine/sdl/gl_cache.h"

#include <vector>

#include "engine/sdl/texture_levels.h"

namespace engine {

namespace {

// GPU copies of meshes, textures and atlas pages are kept by the address of their CPU object and
// uploaded again when its version changes. Mesh and texture entries also hold a weak owner, which
// tells a recycled address from the old object, and a lastUsed frame. EndFrame advances the frame
// count and sweeps out stale entries, while atlas pages stay until the destructor. All of this,
// construction and destruction included, needs the GL context to be current.
void Free(GpuMesh& g) {
  g.Free();
  // Clears the handles and owner too, so Mesh sees an empty entry and uploads afresh.
  g = GpuMesh{};
}

}  // namespace

GlCache::GlCache() {
  // One white pixel stands in for textures that are absent or unusable; multiplying by it leaves a
  // colour unchanged.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and with this single level the texture would
  // count as incomplete.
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
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  vertices.reserve(m.vertices.size() * kFloatsPerVertex);
  indices.reserve(m.indices.size());
  AppendMesh(m, glm::mat4(1.0f), glm::vec4(1.0f), vertices, indices);
  g.MeshBuffers::Upload(vertices, indices);
  g.version = m.version;
}

const GpuMesh& GlCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // A different mesh at a recycled address starts over.
  if (g.vao && g.owner.lock() != mesh) Free(g);
  // Covers both a new entry and a mesh whose version has moved on since its upload.
  if (!g.vao || g.version != mesh->version) {
    g.owner = mesh;
    Upload(g, *mesh);
  }
  g.lastUsed = frame_;
  return g;
}

GLuint GlCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  // Too few pixels also gives white, because GL would read past the end of the buffer: a 2 by 2
  // texture needs 16 bytes.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
    return white_;
  GpuTexture& t = textures_[texture.get()];
  if (t.id && t.owner.lock() != texture) {
    glDeleteTextures(1, &t.id);
    t = GpuTexture{};
  }
  if (!t.id || t.version != texture->version) {
    // A changed version keeps the same id and only replaces its contents.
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
    // Tells GL where the chain ends: one level gives 0. With the default limit, a chain that stops
    // early would be incomplete and could not be sampled with mipmaps.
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
  // Pages have no owner check, so a page must stay at its address while this cache uses it.
  Page& p = pages_[&page];
  if (!p.id) {
    glGenTextures(1, &p.id);
    glBindTexture(GL_TEXTURE_2D, p.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed single bytes; under the default alignment of 4, a row 5 pixels wide
    // would be read as 8 bytes and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
    p.version = page.version;
  } else if (p.version != page.version) {
    glBindTexture(GL_TEXTURE_2D, p.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes into the existing storage, so a page must keep the size it had at its first upload.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
    p.version = page.version;
  }
  return p.id;
}

void GlCache::EndFrame() {
  ++frame_;
  // Sweeps only every 120th frame, so an entry can outlast the 600-frame limit: last used at frame
  // 1000, it survives the sweep at 1560 and goes at 1680.
  if (frame_ % 120 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An idle mesh that is still alive loses just its GPU copy; its next use uploads it again.
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
      // The GL texture must be deleted before the erase, which drops the only record of its id.
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
