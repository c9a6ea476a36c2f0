// Rumble on the first connected game controller, opened when one is plugged in.
#pragma once

struct _SDL_GameController;

namespace engine {

class ControllerRumble {
 public:
  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // Controller plugged in or out (from the window's event loop).
  void DeviceAdded(int joystickIndex);
  void DeviceRemoved(int instanceId);
  // A short rumble; false when no controller is connected or it cannot rumble.
  bool Rumble(float strength, int milliseconds);

 private:
  void OpenFirst();
  bool ready_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
