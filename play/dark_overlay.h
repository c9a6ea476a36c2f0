// The dimming layer behind every popup: waits, fades in, blocks taps behind it, counts one nested show.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

class DarkOverlay : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<engine::Material> darkOverlayMaterial;  // replaced by a private copy at Init
  engine::Ref<engine::Collider> darkOverlayCollider;      // on while the overlay shows

  engine::Renderer* overlayRenderer = nullptr;
  glm::vec4 origOverlayColor{0.0f};
  glm::vec4 inactiveOverlayColor{0.0f};
  float timeToShow = 0.25f;
  float curTimeToShow = 0.0f;
  float preShowTimer = 0.0f;
  float preShowDelay = 0.1f;
  bool isAnimating = false;
  bool isShowing = false;
  bool isInitialised = false;
  bool wasAlreadyShowing = false;

  void Init();
  void ShowOverlay();
  void HideOverlay();
  void Update() override;

 private:
  void SetColor(const glm::vec4& c);
  void SetRendererOn(bool on);
  void SetColliderOn(bool on);
};
