// What a camera draws and in which order: collected from the scene without touching GL, so the
// ordering rules are testable headless.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class SdfText;
class TextMesh;
class ParticleSystem;

constexpr int kOpaqueQueue = 2000;
constexpr int kTransparentQueue = 3000;
constexpr int kOnTopQueue = 5000;  // texts whose font draws over everything

struct DrawItem {
  enum class Kind { Mesh, SdfText, TextMesh, Particles };
  Kind kind = Kind::Mesh;
  const GameObject* object = nullptr;
  std::shared_ptr<Mesh> mesh;         // Mesh kind
  std::shared_ptr<Material> material;  // may be null: drawn with the default material
  SdfText* sdfText = nullptr;
  TextMesh* textMesh = nullptr;
  ParticleSystem* particles = nullptr;
  glm::mat4 model{1.0f};
  int queue = kOpaqueQueue;
  float depth = 0.0f;  // along the camera's forward axis
  int sortingOrder = 0;
  std::uint32_t order = 0;  // its place as collected, for ties
  bool castShadows = false, receiveShadows = false;
  bool transparent() const { return queue >= kTransparentQueue; }
};

// Enabled cameras of active objects, lowest depth first (ties keep scene order).
std::vector<Camera*> CamerasInDrawOrder(Scene& scene);
void CamerasInDrawOrder(Scene& scene, std::vector<Camera*>& out);  // into a list kept from frame to frame

// Everything the camera sees: opaque draws front to back, then transparent ones back to front
// (render queue first, then depth, then sorting order).
std::vector<DrawItem> CollectDraws(Scene& scene, const Camera& camera);
void CollectDraws(Scene& scene, const Camera& camera, std::vector<DrawItem>& out);

// Opaque meshes that cast shadows, for the light's depth pass.
std::vector<DrawItem> CollectShadowCasters(Scene& scene);
void CollectShadowCasters(Scene& scene, std::vector<DrawItem>& out);

// Whether a text box (local units, centred on the object) may show through the camera, with a
// box's worth of room on every side for text that overflows it. Texts no camera can show are
// neither laid out nor drawn, so a parked dialog costs no glyphs (nor its language's faces).
bool TextMayShow(const GameObject& o, glm::vec2 box, const Camera& camera);

// The render queue of a material (its own, else from its shader).
int QueueOf(const Material* material);

}  // namespace engine
