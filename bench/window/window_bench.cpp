// Frames per second in a real window, unpaced, at the phone sizes the game targets: the window
// test scene, real levels as shipped (the largest board of each theme and the busiest
// multi-ball level), and beside them the plain reference program, so each figure is also a
// ratio. Run under xvfb-run -s "-screen 0 1200x2000x24".
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <functional>
#include <sstream>

#include "app/game_hooks.h"
#include "engine/app/application.h"
#include "bench/window/reference_scene.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/sdl/sdl_backend.h"
#include "localisation/curved_text.h"

// Every allocation of the process's C++ code is counted, so a steady frame can be seen to make none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// GCC sees the replaced pair inlined together and takes malloc's free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Runs frame() per iteration and reports frames a second, the share of frames within budget and
// the processor time a frame takes on all the process's threads (the software rasteriser's
// workers included): on a shared machine that figure moves less than the frame rate.
void TimeFrames(benchmark::State& state, const std::function<void()>& frame) {
  long within = 0, frames = 0;
  double worst = 0.0;
  const double cpu0 = ProcessCpuMs();
  const long allocations0 = allocations.load();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
    if (ms <= kBudgetMs) ++within;
    worst = std::max(worst, ms);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["within16.7ms"] = frames ? static_cast<double>(within) / static_cast<double>(frames) : 0.0;
  state.counters["worst_ms"] = worst;
  state.counters["cpu_ms"] = frames ? (ProcessCpuMs() - cpu0) / static_cast<double>(frames) : 0.0;
  state.counters["allocs"] = frames ? static_cast<double>(allocations.load() - allocations0) / static_cast<double>(frames) : 0.0;
}

struct Window {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::SdlBackend> backend;
  void Frame() {
    engine->input().BeginFrame();
    backend->PollEvents(*engine);
    engine->Frame(1.0f / 60.0f);
    backend->Render(*engine);
    backend->renderer().Finish();
  }
};

bool OpenWindow(benchmark::State& state, Window& w, const engine::EngineOptions& o) {
  w.engine = std::make_unique<engine::Engine>(o);
  std::string error;
  w.backend = engine::SdlBackend::Open(*w.engine, o.screenWidth, o.screenHeight, error);
  if (!w.backend) {
    state.SkipWithError(("no window: " + error).c_str());
    return false;
  }
  w.backend->SetPacing(false);
  return true;
}

engine::EngineOptions Options(int w, int h) {
  engine::EngineOptions o;
  o.assetsDir = QUENZA_ASSETS_DIR;
  o.screenWidth = w;
  o.screenHeight = h;
  o.logToStderr = false;
  return o;
}

void SceneFrames(benchmark::State& state) {
  Window w;
  if (!OpenWindow(state, w, Options(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))))) return;
  quenza::RegisterCurvedText(w.engine->registry());
  w.engine->LoadSceneNow("WindowTest");
  w.engine->shadowsEnabled = state.range(2) != 0;
  for (engine::Camera* c : w.engine->activeScene()->FindObjectsOfType<engine::Camera>())
    c->allowMSAA = c->allowMSAA && state.range(3) != 0;
  for (int i = 0; i < 60; ++i) w.Frame();  // atlases, uploads and shader variants out of the way
  TimeFrames(state, [&] { w.Frame(); });
}

// Drags that move tiles, from frame 240 on: every neighbour of every gap of the level's grid is
// slid into the gap and back, over and over (fixed tiles stay put). The board's origin and cell
// size come from the log line the board writes.
std::vector<engine::InputEvent> DragScript(engine::Engine& e, const std::string& levelFile) {
  glm::vec3 origin(0.0f);
  float tile = 4.5f;
  for (const std::string& line : e.log().lines())
    if (auto at = line.find("Board origin "); at != std::string::npos)
      std::sscanf(line.c_str() + at, "Board origin %f %f %f tile %f", &origin.x, &origin.y, &origin.z, &tile);
  std::ifstream in(levelFile);
  std::vector<std::vector<int>> grid;
  for (std::string row; std::getline(in, row, '|');) {
    grid.emplace_back();
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) grid.back().push_back(std::atoi(cell.c_str()));
  }
  auto at = [&](int x, int y) { return origin + glm::vec3(x * tile, -y * tile, 0.0f); };
  std::ostringstream script;
  long frame = 240;
  auto drag = [&](glm::vec3 a, glm::vec3 b) {
    script << frame << " drag-world " << a.x << ' ' << a.y << ' ' << a.z << ' ' << b.x << ' ' << b.y << ' ' << b.z << " 10\n";
    frame += 24;
  };
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  for (int round = 0; round < 20; ++round)
    for (int y = 0; y < static_cast<int>(grid.size()); ++y)
      for (int x = 0; x < static_cast<int>(grid[y].size()); ++x) {
        if (grid[y][x] != 0) continue;
        for (int d = 0; d < 4; ++d) {
          const int nx = x + dx[d], ny = y + dy[d];
          if (ny < 0 || ny >= static_cast<int>(grid.size()) || nx < 0 || nx >= static_cast<int>(grid[ny].size()) || grid[ny][nx] == 0)
            continue;
          drag(at(nx, ny), at(x, y));  // into the gap
          drag(at(x, y), at(nx, ny));  // and back
        }
      }
  return engine::ParseInputScript(script.str());
}

// A level as the game ships it: the game's components and options, a fresh store. With drags,
// a tile is dragged towards a neighbour cell every 24 frames (10 frames each), over the board.
void PlayLevel(benchmark::State& state, bool drags) {
  const int width = static_cast<int>(state.range(3)), height = static_cast<int>(state.range(4));
  const std::string level = std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)) + "/" +
                            std::to_string(state.range(2));
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("quenza-window-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::EngineOptions o = Options(width, height);
  o.dataDir = data.string();
  o.keepLogLines = true;
  engine::GameHooks hooks = quenza::MakeGameHooks();
  std::string error, start = hooks.firstScene;
  auto args = engine::ParseOptions({"--level", level}, hooks, error);
  {
    Window w;
    if (!args || !OpenWindow(state, w, o)) return;
    hooks.registerComponents(w.engine->registry());
    if (hooks.beforeStart(*w.engine, *args, start)) {
      state.SkipWithError("the level does not start");
      return;
    }
    w.engine->LoadSceneNow(start);
    engine::InputPlayer player(drags ? DragScript(*w.engine, std::string(QUENZA_ASSETS_DIR) + "/levels/" + level) : std::vector<engine::InputEvent>{});
    long frame = 0;
    auto step = [&] {
      ++frame;
      w.engine->input().BeginFrame();
      w.backend->PollEvents(*w.engine);
      player.Apply(*w.engine, frame);
      w.engine->Frame(1.0f / 60.0f);
      w.backend->Render(*w.engine);
      w.backend->renderer().Finish();
    };
    for (int i = 0; i < 240; ++i) step();  // the board's entrance is over
    const long redrawsBefore = w.backend->renderer().stats().shadowRedraws;
    TimeFrames(state, step);
    state.counters["draws"] = static_cast<double>(w.backend->renderer().stats().draws);
    state.counters["triangles"] = static_cast<double>(w.backend->renderer().stats().triangles);
    // While timed: the entrance moves every tile, and so redraws the shadow map, before.
    state.counters["shadowRedraws"] = static_cast<double>(w.backend->renderer().stats().shadowRedraws - redrawsBefore);
  }
  std::filesystem::remove_all(data);
}

void LevelFrames(benchmark::State& state) { PlayLevel(state, false); }
void LevelDragFrames(benchmark::State& state) { PlayLevel(state, true); }

void ReferenceFrames(benchmark::State& state) {
  std::string error;
  auto scene = window_bench::ReferenceScene::Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error);
  if (!scene) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) scene->Frame();
  TimeFrames(state, [&] { scene->Frame(); });
}

BENCHMARK(SceneFrames)
    ->ArgNames({"w", "h", "shadows", "msaa"})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 1, 0})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The largest board of each theme (normal, car, ice, temple) and Multi pack 3 level 30, at
// both sizes, each followed by the reference at that size.
void LevelArgs(benchmark::internal::Benchmark* b) {
  const int levels[][3] = {{1, 2, 40}, {2, 4, 40}, {3, 4, 40}, {4, 4, 40}, {5, 3, 30}};
  for (const auto& l : levels)
    for (const auto& size : {std::pair{540, 960}, std::pair{1080, 1920}}) b->Args({l[0], l[1], l[2], size.first, size.second});
}
BENCHMARK(LevelFrames)
    ->ArgNames({"theme", "pack", "level", "w", "h"})
    ->Apply(LevelArgs)
    ->Iterations(120)  // each level loads and plays its entrance once per run
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LevelDragFrames)
    ->ArgNames({"theme", "pack", "level", "w", "h"})
    ->Args({5, 3, 30, 540, 960})
    ->Args({5, 3, 30, 1080, 1920})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ReferenceFrames)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
