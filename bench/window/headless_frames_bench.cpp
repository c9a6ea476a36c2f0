// Headless frames of the play scene as the game runs them (logic only): the hardest level with
// tiles dragged all over it, reporting the median and the worst frame, and the frame that books
// a won level in a store on disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/game_hooks.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"

namespace fs = std::filesystem;

namespace {

struct Level {
  std::unique_ptr<engine::Engine> engine;
  fs::path data;
  glm::vec3 origin{0.0f};
  float tile = 4.5f;
  ~Level() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
};

// The level on a fresh store, its board's origin and cell size read from the log.
std::unique_ptr<Level> Start(const std::string& level) {
  auto l = std::make_unique<Level>();
  l->data = fs::temp_directory_path() / ("quenza-frames-bench-" + std::to_string(getpid()));
  fs::remove_all(l->data);
  fs::create_directories(l->data);
  engine::EngineOptions o;
  o.assetsDir = QUENZA_ASSETS_DIR;
  o.dataDir = l->data.string();
  o.logToStderr = false;
  o.keepLogLines = true;
  l->engine = std::make_unique<engine::Engine>(o);
  engine::GameHooks hooks = quenza::MakeGameHooks();
  hooks.registerComponents(l->engine->registry());
  std::string error, start = hooks.firstScene;
  auto args = engine::ParseOptions({"--level", level}, hooks, error);
  if (!args || hooks.beforeStart(*l->engine, *args, start)) return nullptr;
  l->engine->LoadSceneNow(start);
  for (const std::string& line : l->engine->log().lines())
    if (auto at = line.find("Board origin "); at != std::string::npos)
      std::sscanf(line.c_str() + at, "Board origin %f %f %f tile %f", &l->origin.x, &l->origin.y, &l->origin.z, &l->tile);
  return l;
}

double FrameMicroseconds(engine::Engine& e, engine::InputPlayer& player, long frame) {
  const auto t0 = std::chrono::steady_clock::now();
  e.input().BeginFrame();
  player.Apply(e, frame);
  e.Frame(1.0f / 60.0f);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void Report(benchmark::State& state, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us.empty() ? 0.0 : us[us.size() / 2];
  state.counters["worst_us"] = us.empty() ? 0.0 : us.back();
}

// Multi pack 3 level 30 (four balls on 8 x 8): every 24 frames a drag of 10 frames from a cell
// to its neighbour, walking over the whole board; every frame timed, drags included.
void HardestLevelFrames(benchmark::State& state) {
  auto l = Start("5/3/30");
  if (!l) {
    state.SkipWithError("the level does not start");
    return;
  }
  std::ostringstream script;
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  for (int k = 0; k < 200; ++k) {
    const int x = k % 8, y = (k / 8) % 8, d = k % 4;
    const glm::vec3 from = l->origin + glm::vec3(x * l->tile, -y * l->tile, 0.0f);
    const glm::vec3 to = from + glm::vec3(dx[d] * l->tile * 0.8f, -dy[d] * l->tile * 0.8f, 0.0f);
    script << 240 + k * 24 << " drag-world " << from.x << ' ' << from.y << ' ' << from.z << ' ' << to.x << ' ' << to.y
           << ' ' << to.z << " 10\n";
  }
  engine::InputPlayer player(engine::ParseInputScript(script.str()));
  long frame = 0;
  for (; frame < 240; ++frame) FrameMicroseconds(*l->engine, player, frame + 1);  // the entrance
  std::vector<double> us;
  for (auto _ : state) us.push_back(FrameMicroseconds(*l->engine, player, ++frame + 1));
  Report(state, us);
}
BENCHMARK(HardestLevelFrames)->Iterations(4800)->Unit(benchmark::kMicrosecond);

// Normal 1-2 won with one drag: the frames from the drag to the result card, the worst of them
// the one that books the win (stars, best moves, progress) in the store on disk.
void BookingFrame(benchmark::State& state) {
  std::vector<double> worst;
  for (auto _ : state) {
    state.PauseTiming();
    auto l = Start("1/1/2");
    if (!l) {
      state.SkipWithError("the level does not start");
      return;
    }
    engine::InputPlayer player(engine::ParseInputScript("100 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n"));
    for (long f = 1; f < 100; ++f) FrameMicroseconds(*l->engine, player, f);
    state.ResumeTiming();
    double most = 0.0;
    for (long f = 100; f < 420; ++f) most = std::max(most, FrameMicroseconds(*l->engine, player, f));
    worst.push_back(most);
    state.PauseTiming();
    if (l->engine->prefs().GetInt("qz2stars_1_1_2") != 3) state.SkipWithError("the level was not won");
    l.reset();
    state.ResumeTiming();
  }
  std::sort(worst.begin(), worst.end());
  state.counters["booking_frame_ms"] = worst.empty() ? 0.0 : worst[worst.size() / 2] / 1000.0;
}
BENCHMARK(BookingFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
