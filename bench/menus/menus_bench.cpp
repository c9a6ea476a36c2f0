// Menu costs: building the pack list and the 300-slot level grid (first build and refills), one
// headless frame of the menu in theme select and on the level grid, and, with a display, the time
// from process start to the first frame in a window.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/game_hooks.h"
#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "localisation/game_language.h"
#include "menus/level_select_menu.h"
#include "menus/menu_controller.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"

// Measures the menu in two ways. The in-process benchmarks use OpenMenu for a fresh engine with
// the menu scene loaded, then time list building, single frames or a scene reload. The start-up
// benchmarks launch the real executable as a child process, wait for it to end and take the
// first-frame time from its log, so they need a display and report that logged figure instead of
// the measured wall time.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The save state, pack, theme, settings and advert singletons and the active dialog outlive any
// one engine, so they are reset before a new one is made; otherwise one benchmark's state would
// leak into the next. Components are registered before the scene loads, because the scene is built
// from them.
std::unique_ptr<engine::Engine> OpenMenu() {
  GameSaveState::ResetForTests();
  LevelPackManager::ResetForTests();
  GlobalSettings::ResetForTests();
  ThemeManager::ResetForTests();
  AdsManager::ResetForTests();
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  engine::EngineOptions o;
  o.assetsDir = QUENZA_REPO_ASSETS;
  o.logToStderr = false;
  auto eng = std::make_unique<engine::Engine>(o);
  quenza::RegisterGameComponents(eng->registry());
  GameLanguage::SetSelectedLanguage(Language::English);
  eng->prefs().SetInt("qz2curLevel1_1", 40);  // every slot of the grid open, with stars to show
  eng->LoadSceneNow("SceneMenu");
  eng->input().BeginFrame();
  eng->Frame(1.0f / 60.0f);
  return eng;
}

// The reference belongs to the active scene, so it must be fetched again after a scene load or a
// new engine. The scene has to contain a LevelSelectMenu.
LevelSelectMenu& Lists(engine::Engine& e) { return *e.activeScene()->FindObjectOfType<LevelSelectMenu>(); }

void BM_ListsFirstBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration opens a whole new menu, because a second build on the same lists would
    // measure a refill, which is BM_ListsRebuild's job.
    auto eng = OpenMenu();
    LevelSelectMenu& lists = Lists(*eng);
    state.ResumeTiming();
    lists.InitialisePackButtons(GameTheme::Normal);
    lists.InitialiseLevelButtons(GameTheme::Normal, 1);
    state.PauseTiming();
    eng.reset();
    state.ResumeTiming();
  }
}
// The paused set-up is left out of the result but still takes real time, so the iteration count is
// fixed at ten.
BENCHMARK(BM_ListsFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ListsRebuild(benchmark::State& state) {
  auto eng = OpenMenu();
  LevelSelectMenu& lists = Lists(*eng);
  // This first build is done outside the loop, so that the loop times refills alone.
  lists.InitialisePackButtons(GameTheme::Normal);
  lists.InitialiseLevelButtons(GameTheme::Normal, 1);
  for (auto _ : state) {
    lists.InitialisePackButtons(GameTheme::Normal);
    lists.InitialiseLevelButtons(GameTheme::Normal, 1);
    benchmark::DoNotOptimize(lists.numActiveButtons);
  }
}
BENCHMARK(BM_ListsRebuild)->Unit(benchmark::kMicrosecond);

void Frames(benchmark::State& state, engine::Engine& eng) {
  for (auto _ : state) {
    eng.input().BeginFrame();
    eng.Frame(1.0f / 60.0f);
  }
}

void BM_MenuFrameThemeSelect(benchmark::State& state) {
  auto eng = OpenMenu();
  // Thirty frames of 1/60 s leave the menu's first half second out of the measurement.
  for (int i = 0; i < 30; ++i) eng->Frame(1.0f / 60.0f);
  Frames(state, *eng);
}
BENCHMARK(BM_MenuFrameThemeSelect)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameLevelGrid(benchmark::State& state) {
  auto eng = OpenMenu();
  MenuController& menu = *eng->activeScene()->FindObjectOfType<MenuController>();
  // The grid is filled before it is shown, and the pack list is hidden last. The sixty frames that
  // follow give the change a full second before timing begins.
  menu.SwitchToLevelSelect(GameTheme::Normal);
  Lists(*eng).InitialiseLevelButtons(GameTheme::Normal, 1);
  Lists(*eng).ShowLevelButtons();
  Lists(*eng).HidePackButtons(false);
  for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60.0f);
  Frames(state, *eng);
}
BENCHMARK(BM_MenuFrameLevelGrid)->Unit(benchmark::kMicrosecond);

// Milliseconds from process start to the first frame on screen, as the window backend logs it.
int FirstFrameMs(const std::vector<std::string>& extra) {
  // A random folder name gives each launch its own data directory, so no earlier save affects the
  // start and the log read below can only come from this run.
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("quenza-start-" + std::to_string(rd()));
  fs::create_directories(dir);
  std::vector<std::string> args{QUENZA_EXE, "--frames", "2", "--size", "540x960", "--data-dir", dir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  // These pointers lead into the strings of args, which must not change until the child has been
  // spawned. The closing null marks the end of the list for posix_spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output and error are discarded so that they do not mix with the benchmark
  // report; the result comes back through the log file.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Stays -1 if the spawn fails or the log has no matching line, which the caller turns into a
  // benchmark error.
  int ms = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // Waiting for the child to end means the log is complete before it is opened.
    waitpid(pid, &status, 0);
    std::ifstream log(dir / "quenza.log");
    const std::string key = "first frame shown ";
    // Takes the whole number right after the key, so "first frame shown 412" gives 412. If several
    // lines match, the last one counts.
    for (std::string line; std::getline(log, line);)
      if (auto p = line.find(key); p != std::string::npos) ms = std::atoi(line.c_str() + p + key.size());
  }
  posix_spawn_file_actions_destroy(&actions);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return ms;
}

void StartToFirstFrame(benchmark::State& state, const std::vector<std::string>& extra) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    const int ms = FirstFrameMs(extra);
    if (ms < 0) {
      state.SkipWithError("no first-frame line in the log");
      return;
    }
    // SetIterationTime takes seconds, so a logged 250 becomes 0.25. This works together with
    // UseManualTime on the registrations, which keeps the folder set-up, the child's shutdown and
    // the clean-up out of the figure.
    state.SetIterationTime(ms / 1000.0);
  }
}

// The game as a player starts it: its first frame is the splash.
void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, {}); }
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Straight into the menu scene: process start to the first menu frame.
void BM_StartToFirstMenuFrame(benchmark::State& state) { StartToFirstFrame(state, {"--scene", "SceneMenu"}); }
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// The menu is already open when the loop begins, so each iteration covers replacing one menu scene
// with another plus the new scene's first frame.
void BM_MenuSceneLoad(benchmark::State& state) {
  auto eng = OpenMenu();
  for (auto _ : state) {
    eng->LoadSceneNow("SceneMenu");
    eng->Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
