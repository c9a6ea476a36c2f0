// Catalogue build over 22 packs of 40 levels (880 levels, 2640 resources) and the parse of one level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "engine/core/engine.h"
#include "levels/level_manager.h"
#include "levels/level_pack_manager.h"
#include "levels/pack_catalogue.h"

namespace {

namespace fs = std::filesystem;

// A 6 x 7 board, a timer level and a twelve-step solution: a large level of the game.
const std::string kGrid = "1,2,0,5,5,6,0|3,4,12,11,0,0,7|0,9,9,10,10,3,4|21,0,2,2,1,0,8|0,14,13,0,4,4,0|3,3,0,0,22,1,2";
const std::string kInfo = "minMoves,12|mode,2|timer,25";
const std::string kHints =
    "move:2,0,2,1|move:4,1,4,0|move:1,3,1,4|move:5,4,4,4|move:0,4,0,5|move:6,0,5,0|"
    "move:3,3,3,4|move:2,5,3,5|move:6,4,6,3|move:1,1,2,1|move:4,5,4,4|roll:0,0,0,0,0";

// An engine over a temporary assets folder holding every pack of the catalogue, made once.
class LevelAssets {
 public:
  LevelAssets() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("quenza-bench-" + std::to_string(rd()));
    for (const PackEntry& pack : PackCatalogue()) {
      fs::path dir = root_ / "levels" / std::to_string(static_cast<int>(pack.theme)) / std::to_string(pack.pack);
      fs::create_directories(dir);
      for (int level = 1; level <= 40; ++level) {
        std::string name = std::to_string(level);
        std::ofstream(dir / name) << kGrid;
        std::ofstream(dir / (name + "info")) << kInfo;
        std::ofstream(dir / (name + "hint")) << kHints;
      }
    }
    engine::EngineOptions o;
    o.assetsDir = root_.string();
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  ~LevelAssets() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  fs::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

LevelAssets& Assets() {
  static LevelAssets assets;
  return assets;
}

void BM_BuildCatalogue(benchmark::State& state) {
  Assets();
  int levels = 0;
  for (auto _ : state) {
    LevelPackManager::ResetForTests();
    LevelPackManager& packs = LevelPackManager::Instance();
    levels = packs.GetLevelPack(GameTheme::Multi, 4)->MaxLevels();
    benchmark::DoNotOptimize(levels);
  }
  if (levels != 40) state.SkipWithError("the fixture packs do not hold 40 levels");
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseLevel(benchmark::State& state) {
  Assets();
  for (auto _ : state) {
    LevelGrid grid = LevelManager::ParseLevelGrid(kGrid, "bench");
    LevelInfo info = LevelManager::ParseLevelInfo(kInfo);
    std::vector<HintAction> hints = LevelManager::ParseLevelHints(kHints, "bench");
    benchmark::DoNotOptimize(grid);
    benchmark::DoNotOptimize(info);
    benchmark::DoNotOptimize(hints);
  }
}
BENCHMARK(BM_ParseLevel)->Unit(benchmark::kMicrosecond);

// The same level read the way the play scene does: three resource loads and the parses.
void BM_ReadLevelFromResources(benchmark::State& state) {
  Assets();
  for (auto _ : state) {
    auto grid = LevelManager::GetLevel(GameTheme::Ice, 3, 17);
    LevelInfo info = LevelManager::GetLevelInfo(GameTheme::Ice, 3, 17);
    auto hints = LevelManager::GetLevelHints(GameTheme::Ice, 3, 17);
    benchmark::DoNotOptimize(grid);
    benchmark::DoNotOptimize(info);
    benchmark::DoNotOptimize(hints);
  }
}
BENCHMARK(BM_ReadLevelFromResources)->Unit(benchmark::kMicrosecond);

}  // namespace
