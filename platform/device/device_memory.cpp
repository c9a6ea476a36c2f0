// Memory sizes: sysinfo for the kernel's total RAM, the engine's device hooks for the driver.
#include "platform/device/device_memory.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <limits>

#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "platform/config/app_settings.h"

namespace platform {

// Both sizes are whole megabytes, rounded down, with 0 when nothing can be found out.
int SystemMemoryMB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts blocks of mem_unit bytes. Widening before the multiplication keeps the product
  // from wrapping where unsigned long has 32 bits.
  const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
  // The clamp comes before the cast, so a huge size cannot turn negative.
  return static_cast<int>(std::min<unsigned long long>(bytes / (1024ull * 1024ull), std::numeric_limits<int>::max()));
}

int GraphicsMemoryMB() {
  if (engine::Engine::Exists())
    if (int mb = engine::Engine::Get().device().GraphicsMemoryMB(); mb > 0) return mb;
  if (auto configured = AppSettingNumber("graphicsMemoryMB"); configured && *configured > 0)
    return engine::TruncateToInt(*configured);
  return 0;
}

}  // namespace platform
