// Text costs: laying out a label, auto-sizing it, bending a curved title, and rendering the
// distance fields of whole character sets (what a full atlas bake would cost).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "localisation/curved_text.h"

namespace {

std::unique_ptr<engine::Engine> Start() {
  engine::EngineOptions o;
  o.assetsDir = QUENZA_ASSETS_DIR;
  o.logToStderr = false;
  return std::make_unique<engine::Engine>(o);
}

void Layout(benchmark::State& state) {
  auto e = Start();
  auto t = std::make_shared<engine::SdfText>();
  t->text = "PLEASE SEND US AN EMAIL AND LET US KNOW WHY";
  t->enableAutoSizing = state.range(0) != 0;
  t->rectSize = {6, 1.5f};
  t->wordWrapping = true;
  for (auto _ : state) {
    t->ForceMeshUpdate();
    benchmark::DoNotOptimize(t->mesh().vertices.data());
  }
}
BENCHMARK(Layout)->ArgName("autosize")->Arg(0)->Arg(1);

void CurvedTitle(benchmark::State& state) {
  auto e = Start();
  engine::Scene scene("Bench");
  auto& o = scene.CreateObject("Title");
  auto* t = o.AddComponent<engine::SdfText>();
  t->text = "LEVEL CLEARED";
  auto* c = o.AddComponent<quenza::CurvedText>();
  for (auto _ : state) c->RefreshCurve();
}
BENCHMARK(CurvedTitle);

// Every character set rendered into a fresh atlas, with one or four threads.
void CharsetBake(benchmark::State& state) {
  auto e = Start();
  const char* fonts[] = {"SohomaExtrabold_SDF", "OswaldBold_SDF", "NotoSansMonoCJKscBold_ChineseSimplified_SDF",
                         "NotoSansMonoCJKscBold_ChineseTraditional_SDF", "NotoSansMonoCJKscBold_Jap_SDF",
                         "NotoSansMonoCJKscBold_Korean_SDF", "NotoSansMonoCJKscBold_Russian_SDF"};
  int cells = 0;
  for (auto _ : state) {
    engine::FontLibrary lib;
    for (const char* f : fonts) lib.Prewarm(lib.Get(f));
    cells = lib.RenderPending(static_cast<int>(state.range(0)));
  }
  state.counters["cells"] = cells;
}
BENCHMARK(CharsetBake)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
