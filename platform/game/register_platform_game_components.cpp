// The demo-capture controller's scene fields.
#include "platform/game/register_platform_game_components.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "platform/game/game_screen_capture_controller.h"

// Ties the capture controller's type name, six camera fields and two button fields to their
// members.
void RegisterPlatformGameComponents(engine::ComponentRegistry& registry) {
  using G = GameScreenCaptureController;
  // The names are plain strings, separate from the member pointers, so renaming a member in C++
  // leaves its registered name as it was.
  registry.Register<G>("GameScreenCaptureController")
      .Field("activeCamera", &G::activeCamera)
      .Field("cameraClassic", &G::cameraClassic)
      .Field("cameraMulti", &G::cameraMulti)
      .Field("cameraPyramid", &G::cameraPyramid)
      .Field("cameraCar", &G::cameraCar)
      .Field("cameraIce", &G::cameraIce)
      .Field("buttonMenu", &G::buttonMenu)
      .Field("buttonRestart", &G::buttonRestart);
}
