// GameScreenCaptureController: the demo-capture variant of the play scene switches between one
// capture camera per theme and offers menu and restart buttons. Only demo-capture builds load it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

class GameScreenCaptureController : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Camera> activeCamera, cameraClassic, cameraMulti, cameraPyramid, cameraCar, cameraIce;
  engine::Ref<engine::Transform> buttonMenu, buttonRestart;

  // The capture camera of the current theme takes over; another theme keeps the camera in use.
  void SwitchToCaptureCamera();
  void Update() override;
};
