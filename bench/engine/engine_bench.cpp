// Engine costs: one headless frame of a busy scene, and store reads and writes.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"

namespace {

// Times a hand-driven scene frame, the teardown of a large object tree, and reads and writes of
// the preference store. Spinner gives each of the thousand objects a small job per frame; it takes
// its time step from the current engine's clock, so an Engine must exist and its clock be advanced
// before updates run. The store benchmarks need no engine and work on a bare Prefs.
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override {
    // At the 1/60 s step used below, the angle grows by 1.5 a frame and x is set to a thousandth
    // of the angle.
    angle += engine::Engine::Get().time().deltaTime * 90.0f;
    transform().localPosition.x = angle * 0.001f;
  }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  engine::EngineOptions o;
  o.logToStderr = false;
  engine::Engine eng(o);
  auto scene = std::make_unique<engine::Scene>("bench");
  for (int i = 0; i < 1000; ++i) scene->CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
  // Starting the thousand components here keeps that one-off work out of the timed loop.
  scene->RunStarts();
  for (auto _ : state) {
    eng.time().Advance(1.0f / 60.0f);
    scene->RunStarts();
    scene->RunUpdates();
    scene->ProcessDestroys();
  }
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

// Quitting a scene: a board of N tiles under one parent, each with a child (160,000 = 400 x 400).
void BM_SceneTeardownTiles(benchmark::State& state) {
  engine::EngineOptions o;
  o.logToStderr = false;
  engine::Engine eng(o);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<engine::Scene>("bench");
    engine::GameObject& board = scene->CreateObject("Board");
    // Every tile brings one child, so an argument of 160000 builds 320001 objects, the board
    // included.
    for (int i = 0; i < state.range(0); ++i) {
      engine::GameObject& tile = scene->CreateObject("Tile", &board.transform());
      scene->CreateObject("Art", &tile.transform());
    }
    state.ResumeTiming();
    // Only this destruction is timed; building the tree falls in the paused part.
    scene.reset();
  }
}
BENCHMARK(BM_SceneTeardownTiles)->Arg(10000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_StoreGetMillion(benchmark::State& state) {
  engine::Prefs p;
  for (int i = 0; i < 2000; ++i) p.SetInt("qz2_level_" + std::to_string(i), i);
  // Building the key once keeps string formatting out of the timing. The key is among the 2000
  // stored, so each read is a hit rather than the default.
  const std::string key = "qz2_level_1234";
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < 1000000; ++i) sum += p.GetInt(key, 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreGetMillion)->Unit(benchmark::kMillisecond);

void BM_StoreSet(benchmark::State& state) {
  engine::Prefs p;
  int i = 0;
  // The value rises each time, so no write repeats what is already stored.
  for (auto _ : state) p.SetInt("quenza2_keys", ++i);
}
BENCHMARK(BM_StoreSet);

// A save while another program holds the file's lock: the frame it runs in must not wait for the
// lock (well under a frame of 16 ms); the changes wait in memory for a later retry.
void BM_StoreSaveUnderAnotherProgramsLock(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("quenza-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  {
    engine::EngineOptions o;
    o.logToStderr = false;
    engine::Engine eng(o);  // the store's lines go to a quiet log
    engine::Prefs p(path);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    int i = 0;
    for (auto _ : state) {
      p.SetInt("quenza2_keys", ++i);
      benchmark::DoNotOptimize(p.Save());
    }
    sqlite3_close(other);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSaveUnderAnotherProgramsLock)->Unit(benchmark::kMicrosecond);

}  // namespace
