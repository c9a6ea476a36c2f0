// Cost of one frame of rolling: 16 balls refereed over an 8 x 8 board of 64 tiles, and the tiles' own steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/board_host.h"
#include "board/tile_classes.h"
#include "engine/core/engine.h"

namespace {

constexpr int side = 8;
constexpr float width = 10.0f;

// Four nested loops fill the board (28 + 20 + 12 + 4 cells); balls travel them clockwise forever.
class LoopBoard : public engine::Component, public BoardHost {
 public:
  std::vector<Tile*> grid = std::vector<Tile*>(side * side, nullptr);
  std::vector<Ball*> balls;
  std::vector<Tile*> tiles;

  float TileWidth() const override { return width; }
  float TileHeight() const override { return width; }
  void ToggleSwitches() override {}
  void TurnOnPyramidLights(int, int, int, int) override {}
  void PlayTileSlidingSound() override {}
  void StopTileSlidingSound() override {}
  void PlayTileImpactSound(glm::vec3, MoveDirection) override {}

  static glm::vec3 Centre(int x, int y) { return {x * width, -y * width, 0.0f}; }
  Tile* At(int x, int y) const { return x >= 0 && y >= 0 && x < side && y < side ? grid[y * side + x] : nullptr; }

  // What the play scene's referee does for each ball in a frame, crossing and routing included.
  void RefereeFrame() {
    for (Ball* b : balls) {
      if (!b->IsRolling() || b->ballMovingWithTile) continue;
      if (!b->initialWaypointSet) {
        Tile* a = At(b->prevBallTileX, b->prevBallTileY);
        b->SetNextWaypoint(
            a->GetNextWaypoint(b->currentRollDirection, Centre(b->prevBallTileX, b->prevBallTileY), width, width),
            a->IsCurvedTile());
        b->SetRollDirection(a->GetNewRollDirection(b->currentRollDirection, -1));
      }
      b->UpdateBall();
      glm::vec3 p = b->GetPosition();
      int x = static_cast<int>(std::floor(p.x / width + 0.5f));
      int y = static_cast<int>(std::floor(-p.y / width + 0.5f));
      b->currentBallTileX = x;
      b->currentBallTileY = y;
      if (x == b->prevBallTileX && y == b->prevBallTileY) continue;
      Tile* t = At(x, y);
      if (!t || !t->CanEnterFromDirection(b->currentRollDirection, -1)) {
        b->isRolling = false;  // would be a crash; never happens on the loops
        continue;
      }
      b->prevBallTileX = x;
      b->prevBallTileY = y;
      b->SetNextWaypoint(t->GetNextWaypoint(b->currentRollDirection, Centre(x, y), width, width), t->IsCurvedTile());
      b->ClearSpringTile();
      b->SetRollDirection(t->GetNewRollDirection(b->currentRollDirection, -1));
    }
  }
};

template <class T>
Tile* Put(engine::Scene& scene, LoopBoard& board, int x, int y) {
  engine::GameObject& o = scene.CreateObject("Tile");
  o.transform().SetPosition(LoopBoard::Centre(x, y));
  Tile* t = o.AddComponent<T>();
  t->tileIndexX = x;
  t->tileIndexY = y;
  board.grid[y * side + x] = t;
  board.tiles.push_back(t);
  return t;
}

struct Setup {
  Setup() {
    engine::EngineOptions o;
    o.logToStderr = false;
    eng = std::make_unique<engine::Engine>(o);
    scene = std::make_unique<engine::Scene>("bench");
    board = scene->CreateObject("Controller").AddComponent<LoopBoard>();
    for (int ring = 0; ring < side / 2; ++ring) {
      int lo = ring, hi = side - 1 - ring;
      for (int i = lo; i <= hi; ++i)
        for (int j = lo; j <= hi; ++j) {
          if (i != lo && i != hi && j != lo && j != hi) continue;
          if (i == lo && j == lo)
            Put<TileSouthEast>(*scene, *board, i, j);
          else if (i == hi && j == lo)
            Put<TileSouthWest>(*scene, *board, i, j);
          else if (i == hi && j == hi)
            Put<TileNorthWest>(*scene, *board, i, j);
          else if (i == lo && j == hi)
            Put<TileNorthEast>(*scene, *board, i, j);
          else if (j == lo || j == hi)
            Put<TileEastWest>(*scene, *board, i, j);
          else
            Put<TileNorthSouth>(*scene, *board, i, j);
        }
    }
    // 16 balls on the top rows of the loops, travelling East, at different speeds.
    const int perRing[] = {6, 5, 3, 2};
    for (int ring = 0; ring < side / 2; ++ring)
      for (int k = 0; k < perRing[ring]; ++k) {
        int x = ring + 1 + k;
        engine::GameObject& o = scene->CreateObject("Ball");
        o.transform().SetPosition(LoopBoard::Centre(x, ring));
        Ball* b = o.AddComponent<Ball>();
        b->gameController = BoardHostRef(board);
        b->currentRollDirection = RollDirection::East;
        b->prevBallTileX = b->currentBallTileX = x;
        b->prevBallTileY = b->currentBallTileY = ring;
        b->SetRollSpeed(8.0f + static_cast<float>(board->balls.size()), true, false);
        b->StartRolling(false);
        board->balls.push_back(b);
      }
    eng->time().Advance(1.0f / 60.0f);
    scene->RunStarts();
    // Settle into rolling, then keep going: the loops never end.
    for (int i = 0; i < 120; ++i) board->RefereeFrame();
  }
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<engine::Scene> scene;
  LoopBoard* board = nullptr;
};

// The referee's pass over 16 rolling balls: their moves plus the routing of every crossing.
void BM_RefereeSixteenBalls(benchmark::State& state) {
  Setup s;
  for (auto _ : state) s.board->RefereeFrame();
  int rolling = 0;
  for (Ball* b : s.board->balls) rolling += b->IsRolling();
  if (rolling != 16) state.SkipWithError("a ball left its loop");
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_RefereeSixteenBalls)->Unit(benchmark::kMicrosecond);

// A whole frame of the board: the balls refereed, then the 64 tiles' per-frame steps.
void BM_BoardFrameSixteenBallsSixtyFourTiles(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.board->RefereeFrame();
    for (Tile* t : s.board->tiles) t->Update();
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_BoardFrameSixteenBallsSixtyFourTiles)->Unit(benchmark::kMicrosecond);

// The same frame while a quarter of the tiles are turning as switches do (the slerp path).
void BM_BoardFrameWithSixteenTurningTiles(benchmark::State& state) {
  Setup s;
  for (int i = 0; i < 16; ++i) s.board->tiles[i * 4]->StartSwitching();
  int frames = 0;
  for (auto _ : state) {
    s.board->RefereeFrame();
    for (Tile* t : s.board->tiles) t->Update();
    if (++frames == 20) {  // keep them turning
      state.PauseTiming();
      for (int i = 0; i < 16; ++i) s.board->tiles[i * 4]->StartSwitching();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BoardFrameWithSixteenTurningTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
