// Measures the view's width at the card's depth each frame; only ever shrinks.
#include "play/fit_to_screen_width.h"

#include <glm/glm.hpp>

#include "engine/render/camera.h"

// Shrinks a card to the camera's view: Update multiplies the local scale by FitFactor each frame,
// and since the next measurement sees the shrunken size, the factor settles near 1 and does not
// compound.
float FitToScreenWidth::FitFactor() const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || width <= 0.0f) return 1.0f;
  const float depth = cam->WorldToViewportPoint(transform().position()).z;
  if (depth <= 0.0f) return 1.0f;
  const glm::vec3 left = cam->ViewportToWorldPoint({0.0f, 0.5f, depth});
  const glm::vec3 right = cam->ViewportToWorldPoint({1.0f, 0.5f, depth});
  const float room = glm::length(right - left) * margin;
  // With width 4.5, world scale 1 and a view 4 wide, room is 3.76.
  const float used = width * transform().lossyScale().x;
  return used > room ? room / used : 1.0f;
}

void FitToScreenWidth::Update() {
  const float f = FitFactor();
  if (f < 1.0f) transform().localScale *= f;
}

void RegisterFitToScreenWidth(engine::ComponentRegistry& registry) {
  registry.Register<FitToScreenWidth>("FitToScreenWidth")
      .Field("width", &FitToScreenWidth::width)
      .Field("margin", &FitToScreenWidth::margin);
}
