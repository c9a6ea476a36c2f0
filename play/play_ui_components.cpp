// Scene fields of the play scene's screen components.
#include "play/play_ui_components.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "play/dark_overlay.h"
#include "play/game_camera.h"
#include "play/game_ui.h"

// Registers the overlay, the button bar and the camera mover, each under its class name, with the
// members a scene can fill in. A member without a Field line is not bound by this table and starts
// as its class sets it.
void RegisterPlayUiComponents(engine::ComponentRegistry& registry) {
  // The pause card and the settings dialog refer to this component and call ShowOverlay and
  // HideOverlay on it.
  registry.Register<DarkOverlay>("DarkOverlay")
      .Field("darkOverlayMaterial", &DarkOverlay::darkOverlayMaterial)
      .Field("darkOverlayCollider", &DarkOverlay::darkOverlayCollider);
  registry.Register<GameUI>("GameUI")
      .Field("buttonMenu", &GameUI::buttonMenu)
      .Field("buttonFastForward", &GameUI::buttonFastForward)
      .Field("buttonReplay", &GameUI::buttonReplay)
      .Field("buttonLevelEditor", &GameUI::buttonLevelEditor)
      .Field("buttonHint", &GameUI::buttonHint)
      .Field("buttonForceHints", &GameUI::buttonForceHints)
      .Field("buttonSound", &GameUI::buttonSound);
  // The gameCamera entry is a member of this component, not the component itself, despite the
  // shared name.
  registry.Register<GameCamera>("GameCamera")
      .Field("gameCamera", &GameCamera::gameCamera)
      .Field("cameraReferenceStart", &GameCamera::cameraReferenceStart)
      .Field("cameraReferenceEnd", &GameCamera::cameraReferenceEnd)
      .Field("cameraReferencePostEnd", &GameCamera::cameraReferencePostEnd);
}
