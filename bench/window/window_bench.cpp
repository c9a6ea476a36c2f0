// Frames per second of the window test scene (logic, drawing and the buffer swap), unpaced, at
// the phone sizes the game targets. Run under xvfb-run -s "-screen 0 1200x2000x24".
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/sdl/sdl_backend.h"
#include "localisation/curved_text.h"

namespace {

void SceneFrames(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::EngineOptions o;
  o.assetsDir = QUENZA_ASSETS_DIR;
  o.screenWidth = w;
  o.screenHeight = h;
  o.logToStderr = false;
  engine::Engine e(o);
  quenza::RegisterCurvedText(e.registry());
  std::string error;
  auto backend = engine::SdlBackend::Open(e, w, h, error);
  if (!backend) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  backend->SetPacing(false);
  e.LoadSceneNow("WindowTest");
  e.shadowsEnabled = state.range(2) != 0;
  for (engine::Camera* c : e.activeScene()->FindObjectsOfType<engine::Camera>()) c->allowMSAA = c->allowMSAA && state.range(3) != 0;
  auto frame = [&] {
    e.input().BeginFrame();
    backend->PollEvents(e);
    e.Frame(1.0f / 60.0f);
    backend->Render(e);
    backend->renderer().Finish();
  };
  for (int i = 0; i < 60; ++i) frame();  // atlases, uploads and shader variants out of the way
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(SceneFrames)
    ->ArgNames({"w", "h", "shadows", "msaa"})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 0, 1})
    ->Args({540, 960, 1, 0})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 0, 1})
    ->Args({1080, 1920, 1, 0})
    ->Args({1080, 1920, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
