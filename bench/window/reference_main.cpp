// The reference program on its own (for its start time and peak memory beside the game's):
// window_reference WxH FRAMES prints frames a second and the process's peak memory.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/window/reference_scene.h"

int main(int argc, char** argv) {
  int w = 540, h = 960, frames = 300;
  if (argc > 1) std::sscanf(argv[1], "%dx%d", &w, &h);
  if (argc > 2) frames = std::stoi(argv[2]);
  std::string error;
  auto scene = window_bench::ReferenceScene::Open(w, h, error);
  if (!scene) {
    std::fprintf(stderr, "window_reference: %s\n", error.c_str());
    return 1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) scene->Frame();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::ifstream status("/proc/self/status");
  std::string line, peak;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
  std::printf("reference %dx%d: %.1f fps, peak memory%s\n", w, h, frames / s, peak.c_str());
  scene.reset();
  SDL_Quit();
  return 0;
}
