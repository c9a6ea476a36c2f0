// GPU copies of meshes and textures, uploaded on first use and again when their version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/sdl/gl.h"
#include "engine/sdl/mesh_buffers.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

struct GpuMesh : MeshBuffers {
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> owner;
  std::uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Texture> owner;
  std::uint64_t lastUsed = 0;
};

class GlCache {
 public:
  GlCache();
  ~GlCache();
  GlCache(const GlCache&) = delete;
  GlCache& operator=(const GlCache&) = delete;

  const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);  // white when null
  GLuint AtlasPage(const engine::AtlasPage& page);
  // Frees what has not been used for a while or whose owner is gone.
  void EndFrame();

 private:
  void Upload(GpuMesh& g, const engine::Mesh& m);
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const engine::Texture*, GpuTexture> textures_;
  struct Page {
    GLuint id = 0;
    std::uint64_t version = 0;
  };
  std::unordered_map<const engine::AtlasPage*, Page> pages_;
  GLuint white_ = 0;
  std::uint64_t frame_ = 1;
};

}  // namespace engine
