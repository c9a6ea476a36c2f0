// Mesh filter and mesh renderer components, and the directional light.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // among transparent draws at equal depth

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on first use (shared users are unaffected).
  Material& material();
  std::vector<std::shared_ptr<Material>>& materials();  // all, each copied on first use

  // World bounds of what is drawn.
  virtual void WorldBounds(glm::vec3& min, glm::vec3& max) const;
  bool IsVisibleFrom(const Camera& camera) const;

 private:
  bool ownsMaterials_ = false;
};

class MeshRenderer : public Renderer {};

class Light : public Component {
 public:
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  glm::vec4 ambient{0.45f, 0.45f, 0.5f, 1.0f};
  bool shadows = true;
};

namespace Rendering {
// Global switch for shadow drawing (the quality tier turns it off).
bool ShadowsEnabled();
void SetShadowsEnabled(bool on);
}  // namespace Rendering

}  // namespace engine
