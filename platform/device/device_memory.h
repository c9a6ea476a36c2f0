// The device's memory sizes in MB: system memory from the kernel, graphics memory from the GL
// driver's renderer query when it answers, else the configured figure.
#pragma once

namespace platform {

int SystemMemoryMB();
// The driver's figure, else the "graphicsMemoryMB" setting, else 0.
int GraphicsMemoryMB();

}  // namespace platform
