// ArtMesh: piece meshes, shared through the engine's mesh cache.
#include "board/art_mesh.h"

#include "board/art_pieces.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

// Gives the object's MeshFilter, added if absent, the mesh for piece and inflate. The cache holds
// weak references, so a mesh lasts while something uses it and an expired entry is rebuilt.
bool ArtMesh::Build() {
  // to_string keeps six decimals, so inflate values that differ only beyond those share a mesh.
  std::string key = "piece:" + piece + ":" + std::to_string(inflate);
  std::shared_ptr<engine::Mesh> mesh;
  if (engine::Engine::Exists()) {
    auto& cache = engine::Engine::Get().assets().meshCache();
    if (auto it = cache.find(key); it != cache.end()) mesh = it->second.lock();
    if (!mesh) {
      mesh = art::PieceMesh(piece, inflate);
      if (mesh) cache[key] = mesh;
    }
  } else {
    mesh = art::PieceMesh(piece, inflate);
  }
  if (!mesh) {
    engine::LogLine("ArtMesh on '" + gameObject().name() + "': no piece named '" + piece + "'");
    return false;
  }
  engine::MeshFilter* f = GetComponent<engine::MeshFilter>();
  if (!f) f = gameObject().AddComponent<engine::MeshFilter>();
  f->mesh = mesh;
  return true;
}
