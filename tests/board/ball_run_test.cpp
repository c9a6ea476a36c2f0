// Balls rolling over small refereed boards: straights, curves, springs, toggles, portals, finishes, crashes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/board/board_scene.h"

namespace board_test {
namespace {

using D = RollDirection;

struct Checkpoint {
  float seconds;  // since the ball started
  glm::vec3 at;
};

struct RunCase {
  const char* name;
  int columns, rows;
  std::vector<std::pair<Cell, const char*>> tiles;
  std::vector<std::pair<Cell, Cell>> portalPairs;
  Cell start;
  D direction;
  std::vector<Checkpoint> checkpoints;
  const char* ending;  // "finish" or the referee's crash cause
  glm::vec3 endsAt;
  int toggles, lights, bounces;
};

// Every ball rolls at 6.6 units per second: 0.11 per frame of 1/60 s; cells are 10 units.
constexpr float speed = 6.6f;

const std::vector<RunCase>& RunCases() {
  static const std::vector<RunCase> cases = {
      {"Straight", 3, 1,
       {{{0, 0}, "TileStartEast"}, {{1, 0}, "TileEastWest"}, {{2, 0}, "TileFinishWest"}}, {},
       {0, 0}, D::East,
       {{1.0f, {6.6f, 0, 0}}, {2.0f, {13.2f, 0, 0}}},
       // Rests 10 % of its last segment (15.07 to the centre at 20) short of the centre.
       "finish", {19.51f, 0, 0}, 0, 0, 0},
      {"Curve", 2, 3,
       {{{0, 0}, "TileStartEast"}, {{1, 0}, "TileSouthWest"}, {{1, 1}, "TileNorthSouth"}, {{1, 2}, "TileFinishNorth"}},
       {},
       {0, 0}, D::East,
       // Enters the curve at x 5.06: a Bezier through the tile centre to the South edge point
       // (10, -6.25); 35 frames in it is at a = 0.496 of its quarter-circle time.
       {{0.5f, {3.3f, 0, 0}}, {1.35f, {8.746f, -1.539f, 0}}},
       "finish", {9.98f, -19.51f, 0}, 0, 0, 0},
      {"Toggle", 3, 1,
       {{{0, 0}, "TileStartEast"}, {{1, 0}, "TileToggleEastWest"}, {{2, 0}, "TileFinishWest"}}, {},
       {0, 0}, D::East,
       // The switches turn once a quarter of the toggle's segment (5.06 to 16.25) is done.
       {{1.0f, {6.6f, 0, 0}}},
       "finish", {19.51f, 0, 0}, 1, 0, 0},
      {"Spring", 3, 1,
       {{{0, 0}, "TileStartEast"}, {{1, 0}, "TileEastWest"}, {{2, 0}, "TileSpringWest"}}, {},
       {0, 0}, D::East,
       // Turns 0.65 short of the spring's centre, at 19.36 (frame 176), and rolls back the way it
       // came: into the start tile, which takes no ball.
       {{2.0f, {13.2f, 0, 0}}, {3.0f, {18.92f, 0, 0}}},
       "off track", {4.95f, 0, 0}, 0, 0, 1},
      {"PortalPair", 2, 4,
       {{{0, 0}, "TileStartEast"}, {{1, 0}, "TilePortalWest"}, {{1, 2}, "TilePortalSouth"},
        {{1, 3}, "TileFinishNorth"}},
       {{{1, 0}, {1, 2}}},
       {0, 0}, D::East,
       // Reaches the portal's centre on frame 91, waits 0.75 s in the partner, then leaves South.
       {{1.0f, {6.6f, 0, 0}}, {2.0f, {10, -20, 0}}, {2.5f, {10, -21.48f, 0}}},
       "finish", {10, -29.51f, 0}, 0, 1, 0},
  };
  return cases;
}

class BallRuns : public BoardTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(BallRuns, FollowTheTrackAtTheirSpeed) {
  const RunCase& c = GetParam();
  Grid(c.columns, c.rows);
  for (const auto& [cell, cls] : c.tiles) Place(cls, cell);
  for (const auto& [a, b] : c.portalPairs) {
    host->At(a)->connectedTile = Ref(*host->At(b));
    host->At(b)->connectedTile = Ref(*host->At(a));
  }
  Ball& ball = AddBall(c.start, c.direction);
  Roll(ball, speed);

  int frames = 0;
  for (const Checkpoint& p : c.checkpoints) {
    int due = static_cast<int>(std::lround(p.seconds * 60.0f));
    Run(due - frames);
    frames = due;
    SCOPED_TRACE(testing::Message() << "at " << p.seconds << " s");
    EXPECT_NEAR(ball.GetPosition().x, p.at.x, 0.12f);
    EXPECT_NEAR(ball.GetPosition().y, p.at.y, 0.12f);
  }
  RunUntil([&] { return ball.GetHasReachedFinish() || host->crashedBall >= 0; }, 60 * 30);

  if (std::string(c.ending) == "finish") {
    EXPECT_TRUE(ball.GetHasReachedFinish());
    EXPECT_FALSE(ball.IsRolling());
    EXPECT_FALSE(ball.soundMoving->isPlaying());
    EXPECT_EQ(host->crashedBall, -1);
  } else {
    EXPECT_EQ(host->crashCause, c.ending);
    EXPECT_TRUE(ball.GetHasCrashed());
  }
  EXPECT_NEAR(ball.GetPosition().x, c.endsAt.x, 0.12f);
  EXPECT_NEAR(ball.GetPosition().y, c.endsAt.y, 0.12f);
  EXPECT_EQ(host->toggles, c.toggles);
  EXPECT_EQ(static_cast<int>(host->lights.size()), c.lights);
  EXPECT_EQ(static_cast<int>(ball.soundSpringBounce->playSerial), c.bounces);
}

INSTANTIATE_TEST_SUITE_P(Boards, BallRuns, ::testing::ValuesIn(RunCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ToggleTurnsTheSwitchesOnceAQuarterIntoTheTile) {
  Grid(3, 1);
  Place("TileStartEast", {0, 0});
  Place("TileToggleEastWest", {1, 0});
  Place("TileFinishWest", {2, 0});
  Roll(AddBall({0, 0}, D::East), speed);
  Run(60 * 5);
  ASSERT_EQ(host->toggles, 1);
  // The toggle's segment runs from 5.06 to 16.25; a quarter of it is done at 7.86.
  EXPECT_NEAR(host->togglePositions[0].x, 7.92f, 0.02f);
}

TEST_F(BoardTest, PortalJumpPutsTheBallInThePartnerAndLightsBoth) {
  Grid(2, 4);
  Place("TileStartEast", {0, 0});
  Tile& in = Place("TilePortalWest", {1, 0});
  Tile& out = Place("TilePortalSouth", {1, 2});
  Place("TileFinishNorth", {1, 3});
  in.connectedTile = Ref(out);
  out.connectedTile = Ref(in);
  Ball& ball = AddBall({0, 0}, D::East);
  Roll(ball, speed);
  RunUntil([&] { return !host->lights.empty(); }, 600);

  const FakeHost::Lights& l = host->lights[0];
  EXPECT_EQ((std::vector<int>{l.x1, l.y1, l.x2, l.y2}), (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(ball.GetPosition(), out.transform().position());
  EXPECT_EQ(ball.currentBallTileX, 1);
  EXPECT_EQ(ball.currentBallTileY, 2);
  EXPECT_EQ(ball.prevBallTileY, 2);
  EXPECT_EQ(ball.GetRollDirection(), D::South);
  EXPECT_EQ(ball.prevRollDirection, D::South);
  // Waits 0.75 s with its clock stopped, then rolls on towards the South edge point.
  Run(44);
  EXPECT_EQ(ball.GetPosition(), out.transform().position());
  Run(10);
  EXPECT_LT(ball.GetPosition().y, -20.5f);
  EXPECT_EQ(ball.nextWaypoint, glm::vec3(10.0f, -26.25f, 0.0f));
}

// A portal whose partner is missing is a dead end: the ball crashes there, nothing is read from
// a partner and no position becomes NaN.
TEST_F(BoardTest, PortalWithoutPartnerIsADeadEnd) {
  Grid(2, 1);
  Place("TileStartEast", {0, 0});
  Place("TilePortalWest", {1, 0});
  Ball& ball = AddBall({0, 0}, D::East);
  Roll(ball, speed);
  RunUntil([&] { return host->crashedBall >= 0; }, 600);

  EXPECT_EQ(host->crashCause, "dead end");
  EXPECT_TRUE(ball.GetHasCrashed());
  EXPECT_TRUE(ball.GetHasReachedDeadEnd());
  EXPECT_TRUE(host->lights.empty());
  EXPECT_EQ(ball.soundCrash->playSerial, 2u);  // the ball's own crash, then the referee's
  EXPECT_NEAR(ball.GetPosition().x, 10.0f, 0.12f);
  EXPECT_EQ(ball.GetPosition().y, 0.0f);
  EXPECT_FALSE(ball.onTeleportTile);
}

// The spring turns the ball once per visit, whatever the speed and frame time: at speed or on a
// long frame the ball can reach the turn point again before it has left the spring's cell.
struct SpringCase {
  float rate;
  float frameTime;
};

class SpringVisits : public BoardTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringVisits, BounceOnce) {
  Grid(3, 1);
  Place("TileStartEast", {0, 0});
  Place("TileEastWest", {1, 0});
  Tile& spring = Place("TileSpringWest", {2, 0});
  engine::GameObject& coil = scene().CreateObject("Coil", &spring.transform());
  spring.springObject = coil.ref();
  Ball& ball = AddBall({0, 0}, D::East);
  ball.SetRollSpeed(GetParam().rate, true, false);  // hint-mode speed: no speeding up
  ball.StartRolling(false);

  RunUntil([&] { return host->crashedBall >= 0; }, 100000, GetParam().frameTime);

  EXPECT_EQ(ball.soundSpringBounce->playSerial, 1u);
  EXPECT_EQ(host->crashCause, "off track");  // back at the start tile, travelling West
  EXPECT_EQ(ball.GetRollDirection(), D::West);
  EXPECT_LT(ball.GetPosition().x, 5.0f);
  EXPECT_EQ(coil.transform().localScale.y, 1.0f);  // relaxed once the ball left
  EXPECT_FALSE(ball.onSpringTile);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrames, SpringVisits,
                         ::testing::Values(SpringCase{1.0f, 1.0f / 60.0f}, SpringCase{10.0f, 1.0f / 60.0f},
                                           SpringCase{10.0f, 0.1f}, SpringCase{30.0f, 1.0f / 30.0f},
                                           SpringCase{60.0f, 1.0f / 30.0f}, SpringCase{60.0f, 0.1f}));

// The coil gives once a fifth of half a tile is covered, is most compressed at the turn and is
// fully extended again a quarter tile after it.
TEST_F(BoardTest, SpringGivesUnderTheBallAndRelaxes) {
  Grid(3, 1);
  Place("TileStartEast", {0, 0});
  Place("TileEastWest", {1, 0});
  Tile& spring = Place("TileSpringWest", {2, 0});
  engine::GameObject& coil = scene().CreateObject("Coil", &spring.transform());
  spring.springObject = coil.ref();
  Ball& ball = AddBall({0, 0}, D::East);
  Roll(ball, speed);
  auto scaleAt = [&](float x, bool back) {
    RunUntil([&] { return back ? ball.GetPosition().x <= x : ball.GetPosition().x >= x; }, 60 * 10);
    return coil.transform().localScale.y;
  };
  // The spring's cell is entered at 15.07: half a tile of travel is its clock.
  EXPECT_EQ(scaleAt(15.9f, false), 1.0f);
  EXPECT_LT(scaleAt(16.3f, false), 1.0f);
  EXPECT_FLOAT_EQ(scaleAt(19.2f, false), 0.3f);  // most compressed just before the turn
  EXPECT_EQ(ball.soundSpringBounce->playSerial, 0u);
  EXPECT_FLOAT_EQ(scaleAt(19.0f, true), 0.3f);  // turned at 19.36
  EXPECT_EQ(ball.soundSpringBounce->playSerial, 1u);
  EXPECT_LT(scaleAt(17.0f, true), 1.0f);
  EXPECT_EQ(scaleAt(16.7f, true), 1.0f);
}

// A car checks the finish colour a tenth of the way in; a ball never does.
struct FinishColourCase {
  const char* name;
  GameTheme theme;
  BallType type;
  ColorTileType car, finish;
  bool crashes;
};

class FinishColours : public BoardTest, public ::testing::WithParamInterface<FinishColourCase> {};

TEST_P(FinishColours, WrongColourCarCrashes) {
  const FinishColourCase& c = GetParam();
  Grid(3, 1);
  Place("TileStartEast", {0, 0});
  Place("TileEastWest", {1, 0});
  dynamic_cast<FinishTileFamily&>(Place("TileFinishWest", {2, 0})).startTileType = c.finish;
  Ball& car = AddBall({0, 0}, D::East);
  car.gameTheme = c.theme;
  car.Type = c.type;
  car.colorType = c.car;
  Roll(car, speed);
  RunUntil([&] { return car.GetHasReachedFinish() || host->crashedBall >= 0; }, 60 * 10);

  if (c.crashes) {
    EXPECT_EQ(host->crashCause, "wrong finish");
    EXPECT_TRUE(car.GetHasReachedWrongFinish());
    EXPECT_TRUE(car.GetHasCrashed());
    EXPECT_FALSE(car.GetHasReachedFinish());
    EXPECT_GE(car.soundCrash->playSerial, 1u);
    EXPECT_NEAR(car.GetPosition().x, 15.62f, 0.12f);  // 10 % into the finish's segment from 15.07
  } else {
    EXPECT_EQ(host->crashedBall, -1);
    EXPECT_TRUE(car.GetHasReachedFinish());
    EXPECT_NEAR(car.GetPosition().x, 19.51f, 0.12f);
  }
}

using C = ColorTileType;
INSTANTIATE_TEST_SUITE_P(
    Colours, FinishColours,
    ::testing::Values(FinishColourCase{"RedCarBlueFinish", GameTheme::Car, BallType::Car, C::Red, C::Blue, true},
                      FinishColourCase{"RedCarRedFinish", GameTheme::Car, BallType::Car, C::Red, C::Red, false},
                      FinishColourCase{"NormalCarRedFinish", GameTheme::Car, BallType::Car, C::Normal, C::Red, true},
                      FinishColourCase{"BallNotChecked", GameTheme::Normal, BallType::Ball, C::Red, C::Blue, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two balls rolling into each other touch through their trigger colliders.
class Collisions : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Collisions, CrashEveryBallOutsideHintMode) {
  bool hintMode = GetParam();
  if (hintMode) GameSaveState::Instance().SetHintMode();
  Grid(4, 1);
  Place("TileStartEast", {0, 0});
  Place("TileEastWest", {1, 0});
  Place("TileEastWest", {2, 0});
  Place("TileStartWest", {3, 0});
  Ball& a = AddBall({0, 0}, D::East);
  Ball& b = AddBall({3, 0}, D::West);
  Roll(a, speed);
  Roll(b, speed);
  Run(126);  // 2 units apart after 127.3 frames: not touching yet
  EXPECT_FALSE(a.GetHasCollided());
  Run(4);
  EXPECT_EQ(a.GetHasCollided(), !hintMode);
  EXPECT_EQ(b.GetHasCollided(), !hintMode);
  if (!hintMode) {
    EXPECT_EQ(host->crashCause, "collision");
    EXPECT_TRUE(a.GetHasCrashed());
    EXPECT_TRUE(b.GetHasCrashed());
  } else {
    EXPECT_EQ(host->crashedBall, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(HintMode, Collisions, ::testing::Bool());

}  // namespace
}  // namespace board_test
