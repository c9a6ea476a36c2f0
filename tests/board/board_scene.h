// A small board in the headless engine: tiles on a grid, balls, and a fake host that referees them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/board_host.h"
#include "board/register_tiles.h"
#include "board/tile_classes.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "tests/support/engine_fixture.h"

namespace board_test {

// Column and row counted from the top left. Rows grow downwards while world y grows upwards, which
// is why Centre and CellAt negate y.
struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

// Stands in for the play-scene controller: it records the callbacks and, while `refereeing`,
// drives its balls over its grid each frame the way the controller's referee does (no hint replay).
class FakeHost : public engine::Component, public BoardHost {
 public:
  // Tiles are square: this one value serves as width and height.
  float width = 10.0f;
  int columns = 0, rows = 0;
  std::vector<engine::Ref<Tile>> grid;  // row by row
  std::vector<engine::Ref<Ball>> balls;
  bool refereeing = true;

  // What the tiles and balls called.
  int toggles = 0;
  std::vector<glm::vec3> togglePositions;  // of ball 0 at each toggle
  // The two cells of one call, in the order in which they were passed.
  struct Lights {
    int x1, y1, x2, y2;
  };
  std::vector<Lights> lights;
  int slidingPlays = 0, slidingStops = 0;
  struct Impact {
    glm::vec3 position;
    MoveDirection direction;
  };
  std::vector<Impact> impacts;
  // The run's end, as the referee saw it.
  int crashedBall = -1;
  std::string crashCause;

  float TileWidth() const override { return width; }
  float TileHeight() const override { return width; }
  // Only counts and records. The position is always that of ball 0, whichever ball caused the
  // toggle, and is left out when there is no such ball.
  void ToggleSwitches() override {
    ++toggles;
    if (!balls.empty() && balls[0]) togglePositions.push_back(balls[0]->GetPosition());
  }
  void TurnOnPyramidLights(int x1, int y1, int x2, int y2) override {
    lights.push_back({x1, y1, x2, y2});
    // The cast gives null for an empty cell, a cell off the board or a tile that is no portal, and
    // that end is then skipped. The call has been recorded by then.
    if (auto* from = dynamic_cast<PortalTileFamily*>(At({x1, y1}))) from->LightUpPortalGem(false);
    if (auto* to = dynamic_cast<PortalTileFamily*>(At({x2, y2}))) to->LightUpPortalGem(true);
  }
  void PlayTileSlidingSound() override { ++slidingPlays; }
  void StopTileSlidingSound() override { ++slidingStops; }
  void PlayTileImpactSound(glm::vec3 p, MoveDirection d) override { impacts.push_back({p, d}); }

  glm::vec3 Centre(Cell c) const { return {c.x * width, -c.y * width, 0.0f}; }
  // The nearest centre along each axis; a border goes to the right or lower cell.
  Cell CellAt(glm::vec3 p) const {
    // With width 10, x = 5 gives floor(1.0) = 1, the right-hand cell. Floor also keeps positions
    // left of the board negative: x = -6 gives -1, where plain truncation would give 0 and so a
    // cell on the board.
    return {static_cast<int>(std::floor(p.x / width + 0.5f)), static_cast<int>(std::floor(-p.y / width + 0.5f))};
  }
  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < columns && c.y < rows; }
  // Null stands for both an empty cell and one off the board, so callers need a single check.
  Tile* At(Cell c) const { return Inside(c) ? grid[c.y * columns + c.x].get() : nullptr; }

  void Update() override {
    // After the first crash no ball is driven any more, which keeps the state of that moment for
    // the test to look at.
    if (refereeing && crashedBall < 0) Referee();
  }

 private:
  void Crash(int i, const std::string& cause) {
    balls[i]->SetHasCrashed(true);
    crashedBall = i;
    crashCause = cause;
  }

  // Takes the balls in list order: first segment if none is set, one UpdateBall, its outcome, then
  // entry into a new cell. A crash returns at once, so later balls are not updated in that frame.
  void Referee() {
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
      Ball& b = *balls[i];
      if (!b.IsRolling() || b.ballMovingWithTile || b.isReachedFinish) continue;
      if (!b.initialWaypointSet) {
        Cell c = CellAt(b.GetPosition());
        b.prevBallTileX = c.x;
        b.prevBallTileY = c.y;
        Tile* a = At(c);
        // The waypoint is asked for with the direction of entry. SetRollDirection has to follow
        // it, because it replaces that direction with the one in which the ball leaves.
        b.SetNextWaypoint(a->GetNextWaypoint(b.currentRollDirection, Centre(c), width, width), a->IsCurvedTile());
        b.SetRollDirection(a->GetNewRollDirection(b.currentRollDirection, -1));
      }
      // Despite its name, prevBallTile is the cell whose segment the ball is following now. It
      // changes only on entry into another cell.
      if (Tile* steering = At({b.prevBallTileX, b.prevBallTileY}); steering && steering->IsFinishTile()) {
        b.isOnFinishTile = true;
        steering->FlagHasBallOnFinishTile();
      }
      b.UpdateBall();
      if (b.hasReachedWrongFinish) return Crash(i, "wrong finish");
      if (b.hasReachedDeadEnd) return Crash(i, "dead end");
      if (b.collided) {
        // A collision marks every ball as crashed, while crashedBall keeps the one whose update
        // noticed it.
        for (int j = 0; j < static_cast<int>(balls.size()); ++j) balls[j]->SetHasCrashed(true);
        crashedBall = i;
        crashCause = "collision";
        return;
      }
      if (b.ballMovingWithTile) continue;
      Cell c = CellAt(b.GetPosition());
      b.currentBallTileX = c.x;
      b.currentBallTileY = c.y;
      // Entry is handled once, in the frame that crosses the border: with width 10, a ball going
      // East from cell 0 enters cell 1 at x = 5.
      if (c == Cell{b.prevBallTileX, b.prevBallTileY}) continue;
      Tile* t = At(c);
      // Tested before prevBallTile is updated, so after a crash it still names the last cell the
      // ball was allowed into.
      if (!t || !t->CanEnterFromDirection(b.currentRollDirection, -1)) return Crash(i, "off track");
      b.prevBallTileX = c.x;
      b.prevBallTileY = c.y;
      b.SetNextWaypoint(t->GetNextWaypoint(b.currentRollDirection, Centre(c), width, width), t->IsCurvedTile());
      const routing::CodeInfo& info = routing::Info(t->Type());
      if (info.portal) b.SetTeleport(*t);
      if (info.spring)
        b.SetSpringTile(*t);
      else
        b.ClearSpringTile();
      if (info.toggle) b.SetToggleTile();
      if (t->IsFinishTile()) b.SetFinishTile(true, t);
      // Last, since the entry check and the waypoint above both need the incoming direction.
      b.SetRollDirection(t->GetNewRollDirection(b.currentRollDirection, -1));
    }
  }
};

// A looping clip so that sources report playing.
inline std::shared_ptr<engine::AudioClip> Clip() {
  auto c = std::make_shared<engine::AudioClip>();
  // Silent samples; the looping is switched on in Source.
  c->samples.assign(4410, 0.0f);
  return c;
}

// Builds an engine with an empty scene and a FakeHost. A test calls Grid, then Place for its
// tiles, then AddBall and Roll, and moves time on with the Run methods.
class BoardTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    // Registration comes before any lookup by class name, such as the one in Place.
    RegisterTileComponents(eng().registry());
    RegisterBallComponents(eng().registry());
    assets.Write("scenes/Board.json", R"({"objects": []})");
    eng().LoadSceneNow("Board");
    // Settings and save state are global, so they are reset here and again in TearDown.
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    host = scene().CreateObject("Controller").AddComponent<FakeHost>();
  }
  void TearDown() override {
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    EngineTest::TearDown();
  }

  engine::Scene& scene() { return *eng().activeScene(); }

  // Call before Place, which needs the column count and the sized grid. Calling it again empties
  // the cells but leaves the old tile objects in the scene.
  void Grid(int columns, int rows) {
    host->columns = columns;
    host->rows = rows;
    host->grid.assign(columns * rows, nullptr);
  }
  // A tile of the named class on a cell.
  Tile& Place(const std::string& cls, Cell c) {
    // The name must be a registered tile class. Cells are stored by row: (2, 1) on 4 columns is
    // index 6.
    engine::GameObject& o = scene().CreateObject(cls);
    o.transform().SetPosition(host->Centre(c));
    auto* t = dynamic_cast<Tile*>(o.AddComponent(*eng().registry().Find(cls)));
    t->tileIndexX = c.x;
    t->tileIndexY = c.y;
    host->grid[c.y * host->columns + c.x] = Ref(*t);
    return *t;
  }
  template <class T>
  static engine::Ref<T> Ref(T& c) {
    // Works only for a component that a shared_ptr already owns, as shared_from_this demands.
    return engine::Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
  }
  engine::AudioSource* Source(engine::GameObject& owner, const std::string& name) {
    engine::GameObject& o = scene().CreateObject(name, &owner.transform());
    auto* s = o.AddComponent<engine::AudioSource>();
    s->clip = Clip();
    s->loop = true;
    return s;
  }
  // A ball on a cell, facing its first direction, with sounds and a trigger collider.
  Ball& AddBall(Cell c, RollDirection d) {
    engine::GameObject& o = scene().CreateObject("Ball");
    o.tag = "Ball";
    o.transform().SetPosition(host->Centre(c));
    auto* collider = o.AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;
    collider->size = glm::vec3(2.0f);
    Ball* b = o.AddComponent<Ball>();
    b->soundMoving = Ref(*Source(o, "Rolling"));
    b->soundCrash = Ref(*Source(o, "Crash"));
    b->soundSpringBounce = Ref(*Source(o, "Bounce"));
    b->gameController = BoardHostRef(host);
    b->currentRollDirection = d;
    // Both cells start out equal, so the referee does not take the start cell for one just
    // entered.
    b->currentBallTileX = b->prevBallTileX = c.x;
    b->currentBallTileY = b->prevBallTileY = c.y;
    host->balls.push_back(Ref(*b));
    return *b;
  }
  void Roll(Ball& b, float rate) {
    // The speed goes first, so that StartRolling finds a rate and keeps it. Hint mode is off, so a
    // ball at the fast speed goes on speeding up.
    b.SetRollSpeed(rate, false, false);
    b.StartRolling(false);
  }
  // n frames of dt seconds.
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      eng().input().BeginFrame();
      eng().Frame(dt);
    }
  }
  // Rounds to the nearest frame, because a quotient just under 60 would lose a frame if it were
  // cut off.
  void RunSeconds(float seconds, float dt = 1.0f / 60.0f) { Run(static_cast<int>(std::lround(seconds / dt)), dt); }
  // Frames until pred holds (at most limit); the number of frames run.
  template <class P>
  int RunUntil(P pred, int limit = 100000, float dt = 1.0f / 60.0f) {
    // The condition is tested before the first frame, so 0 means that it held already. A result
    // equal to limit usually means that it was never met.
    int n = 0;
    while (!pred() && n < limit) {
      Run(1, dt);
      ++n;
    }
    return n;
  }

  // Owned by the scene and valid from SetUp on.
  FakeHost* host = nullptr;
};

}  // namespace board_test
