// Game-controller rumble through SDL's controller subsystem.
#include "engine/sdl/controller_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// At most one controller is held open, and Rumble drives that one. DeviceAdded fills an empty
// slot, while DeviceRemoved empties it and searches for a replacement. If the subsystem does not
// start, nothing is opened and Rumble returns false.
ControllerRumble::ControllerRumble() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (ready_) OpenFirst();
}

ControllerRumble::~ControllerRumble() {
  // The controller must be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void ControllerRumble::DeviceAdded(int joystickIndex) {
  if (!ready_ || controller_ || !SDL_IsGameController(joystickIndex)) return;
  controller_ = SDL_GameControllerOpen(joystickIndex);
}

void ControllerRumble::DeviceRemoved(int instanceId) {
  if (!controller_) return;
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
  // Removal events carry an instance id, not a device index; another device's removal leaves ours
  // open.
  if (joystick && SDL_JoystickInstanceID(joystick) != instanceId) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  OpenFirst();
}

bool ControllerRumble::Rumble(float strength, int milliseconds) {
  if (!controller_) return false;
  // Both motors get the same level: 0.5 becomes 32767 of 65535.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  return SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace engine
