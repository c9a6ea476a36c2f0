// What the front end can tell about the machine beyond the window: hooks the window backend fills
// in (headless runs leave them empty, which reads as "no answer").
#pragma once

#include <functional>

namespace engine {

struct DeviceHooks {
  // The graphics driver's own figure for video memory in MB, or a negative value when it has none.
  std::function<int()> graphicsMemoryMB;
  // A short rumble on a connected game controller (strength 0..1); false when none is connected.
  std::function<bool(float strength, int milliseconds)> rumble;

  int GraphicsMemoryMB() const { return graphicsMemoryMB ? graphicsMemoryMB() : -1; }
  bool Rumble(float strength, int milliseconds) const { return rumble && rumble(strength, milliseconds); }
};

}  // namespace engine
