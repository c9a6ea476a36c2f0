// Slide rules and the clear-run walk over plain grids of codes.
#include <gtest/gtest.h>

#include <vector>

#include "board/grid_board.h"

namespace {

using rules::Cell;
using rules::GridBoard;
using D = RollDirection;

// Runs the walk for the ball standing on the first start tile in reading order.
bool ClearRun(const std::vector<std::vector<int>>& grid, int toggles = 0, std::vector<Cell> others = {},
              int ballCount = 1) {
  GridBoard b(grid);
  for (int y = 0; y < b.rows(); ++y)
    for (int x = 0; x < b.columns(); ++x) {
      TileType t = b.TypeAt({x, y});
      if (!routing::Info(t).start) continue;
      return rules::BallHasClearRunToFinish(b, {x, y}, routing::Info(t).startDirection, b.ColorAt({x, y}), false,
                                            others, toggles, ballCount);
    }
  ADD_FAILURE() << "no start tile";
  return false;
}

struct RunCase {
  const char* what;
  std::vector<std::vector<int>> grid;
  bool clear;
};

TEST(ClearRun, WalksTheTrackAsItStands) {
  const RunCase cases[] = {
      {"straight into finish", {{4, 10, 9}}, true},
      {"gap", {{4, 0, 9}}, false},
      {"edge of the board", {{4, 10}}, false},
      {"finish facing away", {{4, 10, 8}}, false},
      {"curve down into a finish", {{4, 15}, {0, 7}}, false},  // 15 SouthWest leaves South; 7 enters North
      {"curve down into the right finish", {{4, 15}, {0, 6}}, true},
      {"cross keeps direction", {{4, 63, 9}}, true},
      {"solid blocks", {{4, 1, 9}}, false},
      {"car into its colour", {{29, 10, 42}}, true},
      {"car into another colour", {{29, 10, 46}}, false},
      {"plain ball into a coloured finish", {{4, 10, 42}}, false},
      {"portal pair", {{4, 54, 0, 0}, {0, 0, 0, 0}, {53, 10, 9, 0}}, true},
      {"portal without partner is a dead end", {{4, 54, 9}}, false},
      {"spring sends the ball back to its start", {{4, 10, 62}}, false},
      {"spring entered from its closed side", {{4, 10, 61}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ClearRun(c.grid), c.clear) << c.what;
}

TEST(ClearRun, TogglesTurnSwitchesOnTheWay) {
  // Start East, toggle, then a straight switch that lies across the track until one toggle.
  std::vector<std::vector<int>> grid{{4, 65, 68, 9}};
  EXPECT_TRUE(ClearRun(grid, 0));   // crossing the toggle makes t = 1: SwitchNorthSouth then runs East-West
  EXPECT_FALSE(ClearRun(grid, 1));  // t = 2 after the toggle: back to North-South
  EXPECT_FALSE(ClearRun({{4, 68, 9}}, 0));
  EXPECT_TRUE(ClearRun({{4, 68, 9}}, 1));
  EXPECT_FALSE(ClearRun({{4, 68, 9}}, 1, {}, 2));  // two balls never pass a switch
}

TEST(ClearRun, OtherBallsBlockTheirCellsButNotAPortalLanding) {
  std::vector<std::vector<int>> grid{{4, 10, 10, 9}};
  EXPECT_FALSE(ClearRun(grid, 0, {{2, 0}}, 2));
  EXPECT_TRUE(ClearRun(grid, 0, {{3, 1}}, 2));
  std::vector<std::vector<int>> portals{{4, 54, 0, 0}, {0, 0, 0, 0}, {53, 10, 9, 0}};
  EXPECT_TRUE(ClearRun(portals, 0, {{0, 2}}, 2));
  EXPECT_FALSE(ClearRun(portals, 0, {{1, 2}}, 2));
}

TEST(ClearRun, AClosedLoopEndsAfterAHundredCells) {
  GridBoard loop({{14, 15}, {12, 13}});
  EXPECT_FALSE(rules::BallHasClearRunToFinish(loop, {0, 0}, D::East, ColorTileType::Normal, false, {}, 0, 1));
}

TEST(ClearRun, FinishedBallsAndOccupiedFinishes) {
  GridBoard b({{4, 10, 9}});
  EXPECT_TRUE(rules::BallHasClearRunToFinish(b, {5, 5}, D::None, ColorTileType::Normal, true, {}, 0, 1));
  b.SetBallOnFinish({2, 0}, true);
  EXPECT_FALSE(rules::BallHasClearRunToFinish(b, {0, 0}, D::East, ColorTileType::Normal, false, {}, 0, 1));
}

TEST(ClearRun, ABallStandingOnAPortalDoesNotJump) {
  GridBoard b({{53, 10, 9}, {0, 0, 0}, {54, 0, 0}});
  // On the portal at (0, 0), travelling East: no jump at the first cell.
  EXPECT_TRUE(rules::BallHasClearRunToFinish(b, {0, 0}, D::East, ColorTileType::Normal, false, {}, 0, 1));
}

TEST(RunSteps, FollowTheBallCellByCell) {
  // Start East, into a portal, out of its partner over a toggle into a spring, and all the way back.
  GridBoard b({{4, 54, 0}, {0, 0, 0}, {53, 65, 62}});
  using rules::RunPosition;
  RunPosition p{{0, 0}, D::East, 0, false};
  EXPECT_FALSE(rules::JumpDue(b, p));
  auto step = [&](RunPosition expected) {
    auto next = rules::JumpDue(b, p) ? rules::PortalJump(b, p) : rules::NextCell(b, p, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->cell, expected.cell);
    EXPECT_EQ(next->direction, expected.direction);
    EXPECT_EQ(next->toggles, expected.toggles);
    EXPECT_EQ(next->rolledIn, expected.rolledIn);
    p = *next;
  };
  step({{1, 0}, D::East, 0, true});   // into the portal
  step({{0, 2}, D::East, 0, false});  // out of its partner
  step({{1, 2}, D::East, 1, true});   // over the toggle
  step({{2, 2}, D::East, 1, true});   // onto the spring
  step({{1, 2}, D::West, 2, true});   // bounced back over the toggle
  step({{0, 2}, D::West, 2, true});   // into the partner portal from its open side
  step({{1, 0}, D::West, 2, false});  // and out of the first one
  EXPECT_FALSE(rules::NextCell(b, p, 1));  // the start tile takes no ball
}

TEST(RunSteps, TwoBallsNeverEnterASwitch) {
  GridBoard b({{4, 67, 9}});
  rules::RunPosition p{{0, 0}, D::East, 0, false};
  EXPECT_TRUE(rules::NextCell(b, p, 1));
  EXPECT_FALSE(rules::NextCell(b, p, 2));
}

struct SlideCase {
  const char* what;
  Cell from;
  MoveDirection d;
  bool allowed;
};

TEST(Slides, OnlyMovableTilesIntoEmptyCellsOnTheBoard) {
  // Row 0: movable straight, empty, fixed straight; row 1: start, empty, movable curve.
  GridBoard b({{10, 0, 19}, {4, 0, 12}});
  const SlideCase cases[] = {
      {"into an empty cell", {0, 0}, MoveDirection::East, true},
      {"off the board", {0, 0}, MoveDirection::North, false},
      {"onto another tile", {0, 0}, MoveDirection::South, false},
      {"fixed tile", {2, 0}, MoveDirection::West, false},
      {"start tile", {0, 1}, MoveDirection::East, false},
      {"empty cell", {1, 0}, MoveDirection::South, false},
      {"outside", {5, 5}, MoveDirection::West, false},
      {"curve west", {2, 1}, MoveDirection::West, true},
      {"bad direction", {0, 0}, static_cast<MoveDirection>(7), false},
  };
  for (const auto& c : cases) EXPECT_EQ(rules::CanMoveTileInDirection(b, c.from, c.d, false), c.allowed) << c.what;
}

TEST(Slides, IceTilesSlideUntilBlocked) {
  GridBoard b({{10, 0, 0, 0, 1}});
  int cells = 0;
  EXPECT_EQ(rules::SlideTarget(b, {0, 0}, MoveDirection::East, true, cells), (Cell{3, 0}));
  EXPECT_EQ(cells, 3);
  EXPECT_EQ(rules::SlideTarget(b, {0, 0}, MoveDirection::East, false, cells), (Cell{1, 0}));
  EXPECT_EQ(cells, 1);
}

TEST(Portals, PairInReadingOrderPerPairNumber) {
  GridBoard b({{51, 55, 52}, {56, 53, 0}});
  EXPECT_EQ(b.PartnerOf({0, 0}), (Cell{2, 0}));
  EXPECT_EQ(b.PartnerOf({2, 0}), (Cell{0, 0}));
  EXPECT_EQ(b.PartnerOf({1, 0}), (Cell{0, 1}));
  EXPECT_FALSE(b.PartnerOf({1, 1}));  // the third portal of pair 1 has no partner
  b.Move({0, 1}, {2, 1});
  EXPECT_EQ(b.PartnerOf({1, 0}), (Cell{2, 1}));
}

TEST(Colours, CodesCarryTheirColour) {
  EXPECT_EQ(rules::CodeColour(TileType::StartEastCar1), ColorTileType::Red);
  EXPECT_EQ(rules::CodeColour(TileType::StartWestCar2), ColorTileType::Blue);
  EXPECT_EQ(rules::CodeColour(TileType::EndNorthCar3), ColorTileType::Yellow);
  EXPECT_EQ(rules::CodeColour(TileType::EndWestCar1), ColorTileType::Red);
  EXPECT_EQ(rules::CodeColour(TileType::FinishEast), ColorTileType::Normal);
  EXPECT_NE(rules::CodeColour(TileType::PortalEast2), ColorTileType::Normal);
}

}  // namespace
