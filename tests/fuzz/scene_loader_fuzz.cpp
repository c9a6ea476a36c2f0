// Fuzzes the scene loader from text, with every game component registered: a file loads or is
// a LoadError naming where, never an abort.
#include "app/game_hooks.h"
#include "engine/core/scene_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine& engine = [] () -> engine::Engine& {
    engine::Engine& e = fuzz::QuietEngine();
    quenza::RegisterGameComponents(e.registry());
    return e;
  }();
  (void)engine;
  engine::Scene scene("Fuzz");
  try {
    engine::LoadSceneJson(scene, fuzz::Text(data, size), "fuzz.json");
  } catch (const engine::LoadError&) {
  }
  return 0;
}
