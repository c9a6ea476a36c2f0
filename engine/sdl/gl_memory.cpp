// Video memory from the driver: renderer query first, then the vendor memory-info extensions.
#include "engine/sdl/gl_memory.h"

#include <SDL.h>

#include "engine/sdl/gl.h"

namespace engine {

namespace {

// Tries up to three driver-specific queries and keeps the first positive answer, in whole
// megabytes. Both helpers report failure as -1, so the public function simply moves on to the next
// source.
constexpr int kGlxRendererVideoMemoryMesa = 0x8187;
constexpr GLenum kGpuMemoryInfoDedicatedNvx = 0x9047;  // KB
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;       // KB, four values

using QueryRendererInteger = int (*)(int attribute, unsigned int* value);

int FromRendererQuery() {
  auto query = reinterpret_cast<QueryRendererInteger>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
  if (!query) return -1;
  unsigned int megabytes = 0;
  if (!query(kGlxRendererVideoMemoryMesa, &megabytes) || megabytes == 0) return -1;
  return static_cast<int>(megabytes);
}

int FromKilobytes(GLenum name, int count) {
  GLint values[4] = {0, 0, 0, 0};
  // Errors left by earlier calls are drained first, so the check after the query sees only one
  // that the query raised.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetIntegerv(name, values);
  if (glGetError() != GL_NO_ERROR || count < 1 || values[0] <= 0) return -1;
  // Integer division: 8388608 KB gives 8192, while anything below 1024 KB gives 0, which the
  // caller treats as no answer.
  return values[0] / 1024;
}

}  // namespace

int QueryVideoMemoryMB() {
  if (int mb = FromRendererQuery(); mb > 0) return mb;
  if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info"))
    if (int mb = FromKilobytes(kGpuMemoryInfoDedicatedNvx, 1); mb > 0) return mb;
  if (SDL_GL_ExtensionSupported("GL_ATI_meminfo"))
    if (int mb = FromKilobytes(kTextureFreeMemoryAti, 4); mb > 0) return mb;
  return -1;
}

}  // namespace engine
