// Play-scene costs: one headless frame of the real scene with four balls rolling on an 8 x 8 board,
// and the clear-run check of those four balls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/game_hooks.h"
#include "board/ball.h"
#include "board/grid_board.h"
#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "play/game_controller.h"

namespace fs = std::filesystem;

namespace {

// Four rows of start, straights and finish, the rest fixed blocks and one gap.
const char* kGrid =
    "4,10,10,10,10,10,10,9|18,18,18,18,18,18,18,18|4,10,10,10,10,10,10,9|18,18,18,18,18,18,18,18|"
    "4,10,10,10,10,10,10,9|18,18,18,18,18,18,18,18|4,10,10,10,10,10,10,9|18,18,18,18,18,18,18,0";

// The shipped assets with one extra level folder: Normal pack 9, level 1, a Timer level.
class BenchAssets {
 public:
  // Builds an assets root that mirrors the shipped one by symbolic links, except for "levels",
  // which is a real folder here. Linking that too would send the level files written below into
  // the repository.
  BenchAssets() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("quenza-bench-" + std::to_string(rd()));
    fs::create_directories(root_ / "levels/1/9");
    for (const auto& e : fs::directory_iterator(QUENZA_REPO_ASSETS))
      if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), root_ / e.path().filename());
    std::ofstream(root_ / "levels/1/9/1") << kGrid;
    std::ofstream(root_ / "levels/1/9/1info") << "minMoves,1|mode,2|timer,1";
  }
  // remove_all deletes the links themselves and not what they point to, so the shipped assets
  // stay. The error_code form keeps a failed clean-up from throwing in a destructor.
  ~BenchAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string str() const { return root_.string(); }

 private:
  fs::path root_;
};

// Picks the level the way the --level option does: the theme is read once before it is set, so
// that loading the stored theme cannot overwrite the choice. The engine gets only the folder's
// path, so the assets object must outlive it.
std::unique_ptr<engine::Engine> StartScene(const BenchAssets& assets) {
  GameSaveState::ResetForTests();
  LevelPackManager::ResetForTests();
  GlobalSettings::ResetForTests();
  engine::EngineOptions o;
  o.assetsDir = assets.str();
  o.logToStderr = false;
  auto eng = std::make_unique<engine::Engine>(o);
  quenza::RegisterGameComponents(eng->registry());
  GameSaveState& save = GameSaveState::Instance();
  (void)save.CurrentGameTheme();
  save.CurrentGameTheme(GameTheme::Normal);
  save.currentLevelPack(9);
  save.currentGameLevel(1);
  eng->LoadSceneNow("SceneGame");
  return eng;
}

// Valid only for the scene now active, which is why callers fetch the controller afresh after a
// restart.
GameController& Controller(engine::Engine& e) { return *e.activeScene()->FindObjectOfType<GameController>(); }

void Frame(engine::Engine& e) {
  e.input().BeginFrame();
  e.Frame(1.0f / 60.0f);
}

void BM_SceneGameFrameFourRollingBalls(benchmark::State& state) {
  BenchAssets assets;
  auto eng = StartScene(assets);
  // The old engine is destroyed before StartScene runs, as a plain assignment would build the new
  // one, and reset the singletons, while the old one still lived. The 400-frame limit, under seven
  // seconds of game time, ends the wait even if rolling never begins.
  auto restart = [&] {
    eng.reset();
    eng = StartScene(assets);
    // Through the intro and the one-second countdown until the balls roll.
    for (int i = 0; i < 400 && Controller(*eng).currentGameState != GameState::PlayRollBall; ++i) Frame(*eng);
  };
  restart();
  int frames = 0;
  for (auto _ : state) {
    // The check comes before the timed frame, so a run that has left the rolling state is replaced
    // before it is measured. A row is only eight tiles long, so the balls soon run out of track; a
    // restart is also forced after 100 frames, about 1.7 seconds of play.
    if (++frames > 100 || Controller(*eng).currentGameState != GameState::PlayRollBall) {
      state.PauseTiming();
      restart();
      frames = 0;
      state.ResumeTiming();
    }
    Frame(*eng);
  }
  // Reported beside the timing so that a reader can confirm four balls were in play.
  state.counters["balls"] = static_cast<double>(Controller(*eng).balls.size());
}
BENCHMARK(BM_SceneGameFrameFourRollingBalls)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ClearRunFourBallsOn8x8(benchmark::State& state) {
  // Rebuilds the kGrid layout in memory: rows 0, 2, 4 and 6 hold a 4, six 10s and a 9, and
  // everything else is 18. The one difference is the last cell, which is 0 in kGrid.
  std::vector<std::vector<int>> grid(8, std::vector<int>(8, 18));
  for (int r = 0; r < 8; r += 2) {
    grid[r][0] = 4;
    for (int c = 1; c < 7; ++c) grid[r][c] = 10;
    grid[r][7] = 9;
  }
  rules::GridBoard b(grid);
  // A Cell gives the column first while the grid is indexed by row first, so {0, 2} is the 4 at
  // grid[2][0].
  std::vector<rules::Cell> starts{{0, 0}, {0, 2}, {0, 4}, {0, 6}};
  for (auto _ : state) {
    bool all = true;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      // Holds every start but the ball's own, so its size must stay one less than the number of
      // starts. For i = 1 it receives rows 0, 4 and 6.
      rules::Cell others[3];
      int n = 0;
      for (std::size_t k = 0; k < starts.size(); ++k)
        if (k != i) others[n++] = starts[k];
      // The && stops calling the check after the first ball without a clear run, so the timing
      // covers four checks only while every ball has one.
      all = all && rules::BallHasClearRunToFinish(b, starts[i], RollDirection::East, ColorTileType::Normal, false,
                                                  std::span<const rules::Cell>(others, n), 0, 4);
    }
    benchmark::DoNotOptimize(all);
  }
}
BENCHMARK(BM_ClearRunFourBallsOn8x8);

// The same check as the play scene runs it every frame, over its tile components.
void BM_SceneClearRunFourBalls(benchmark::State& state) {
  BenchAssets assets;
  auto eng = StartScene(assets);
  // One frame runs before the controller is queried. None run inside the loop, so each iteration
  // asks about the same board position.
  Frame(*eng);
  GameController& gc = Controller(*eng);
  for (auto _ : state) benchmark::DoNotOptimize(gc.AllBallsHaveClearRunToFinish());
  state.counters["balls"] = static_cast<double>(gc.balls.size());
}
BENCHMARK(BM_SceneClearRunFourBalls);

}  // namespace
