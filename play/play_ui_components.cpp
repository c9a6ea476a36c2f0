// Scene fields of the play scene's screen components.
#include "play/play_ui_components.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "play/dark_overlay.h"
#include "play/game_camera.h"

void RegisterPlayUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<DarkOverlay>("DarkOverlay")
      .Field("darkOverlayMaterial", &DarkOverlay::darkOverlayMaterial)
      .Field("darkOverlayCollider", &DarkOverlay::darkOverlayCollider);
  registry.Register<GameCamera>("GameCamera")
      .Field("gameCamera", &GameCamera::gameCamera)
      .Field("cameraReferenceStart", &GameCamera::cameraReferenceStart)
      .Field("cameraReferenceEnd", &GameCamera::cameraReferenceEnd)
      .Field("cameraReferencePostEnd", &GameCamera::cameraReferencePostEnd);
}
