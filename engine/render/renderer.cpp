// Renderers: shared versus own materials, bounds and visibility.
#include "engine/render/renderer.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace engine {

// Renderers share materials until one asks for its own, and their world box decides whether a
// camera sees them. materials() swaps the entries of sharedMaterials for copies in place, and
// ownsMaterials_ stops it from copying again until SetSharedMaterial clears the flag.
// IsVisibleFrom feeds WorldBounds to the clip test.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  ownsMaterials_ = false;
}

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownsMaterials_) {
    for (auto& m : sharedMaterials)
      if (m) m = m->Copy();
    ownsMaterials_ = true;
  }
  return sharedMaterials;
}

Material& Renderer::material() {
  // An empty list gets a default material first, so index 0 below exists.
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
  return *materials()[0];
}

void Renderer::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
  // Without a mesh the box is a unit cube around the object's origin.
  glm::vec3 lo(-0.5f), hi(0.5f);
  if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) f->mesh->Bounds(lo, hi);
  glm::mat4 m = transform().localToWorldMatrix();
  mn = glm::vec3(std::numeric_limits<float>::max());
  mx = glm::vec3(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick a corner: 5 is binary 101, so hi.x, lo.y, hi.z. All eight are needed
    // because rotation can make any of them the extreme.
    glm::vec3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  glm::vec3 mn, mx;
  WorldBounds(mn, mx);
  return BoxMayShow(camera.projectionMatrix() * camera.worldToCameraMatrix(), mn, mx);
}

namespace Rendering {
bool ShadowsEnabled() { return Engine::Exists() && Engine::Get().shadowsEnabled; }
void SetShadowsEnabled(bool on) {
  if (Engine::Exists()) Engine::Get().shadowsEnabled = on;
}
}  // namespace Rendering

}  // namespace engine
