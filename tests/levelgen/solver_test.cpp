// The proof search: its minimum matches a plain breadth-first search, and rolling levels need the ball.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "tools/levelgen/layout.h"
#include "tools/levelgen/level_play.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;
using levelplay::PlayBoard;

// Fewest slides to a win by plain breadth-first search: slow, but obviously right.
int BreadthFirst(const PlayBoard& start, bool ice, bool car, int limit) {
  // Read once and used for every board reached, so the search counts on slides leaving the balls'
  // starts alone.
  auto balls = levelplay::StartingBalls(start);
  // Maps each board reached to its depth. The queue hands boards out in order of depth, so the
  // first depth stored for a board is its smallest.
  std::map<LevelGrid, int> seen{{start.ToGrid(), 0}};
  std::deque<PlayBoard> queue{start};
  while (!queue.empty()) {
    PlayBoard b = queue.front();
    queue.pop_front();
    int d = seen[b.ToGrid()];
    // Tested before the limit, so a win at exactly the limit still counts: with a limit of 8, a
    // board won in 8 slides returns 8 and one that needs 9 returns -1. A start that already wins
    // returns 0.
    if (levelplay::Wins(b, balls, car)) return d;
    if (d == limit) continue;
    for (int i = 0; i < b.size(); ++i)
      for (MoveDirection m : {MoveDirection::North, MoveDirection::South, MoveDirection::East, MoveDirection::West})
        if (auto to = levelplay::SlideTo(b, i, m, ice)) {
          PlayBoard n = b;
          n.Move(i, *to);
          // A board is marked when it is queued, not when it is taken out, so none is queued
          // twice.
          if (seen.emplace(n.ToGrid(), d + 1).second) queue.push_back(n);
        }
  }
  // Covers both a board with no solution and one whose solution lies beyond the limit.
  return -1;
}

TEST(Solver, FindsTheShortestSolution) {
  PlayBoard b(LevelGrid::FromRows({{4, 0, 9}, {0, 10, 0}}));
  Solution s = Solve(b, {});
  ASSERT_EQ(s.status, Solution::Status::Solved);
  EXPECT_EQ(s.moves, 1);
  ASSERT_EQ(s.actions.size(), 1u);
  EXPECT_EQ(s.actions[0].from, b.Index({1, 1}));
  EXPECT_EQ(s.actions[0].to, b.Index({1, 0}));
  // The board needs one slide, so a limit of none must come back as TooLong and not as Solved.
  SolveOptions none;
  none.maxMoves = 0;
  EXPECT_EQ(Solve(b, none).status, Solution::Status::TooLong);
}

TEST(Solver, ItsMinimumIsTheBreadthFirstMinimum) {
  // Scrambled layouts of every kind the packs use: the bound must never cut off a shorter solution.
  struct Kind {
    const char* name;
    bool ice = false, car = false;
    int size = 4, balls = 1, holes = 2, portals = 0, toggles = 0, switches = 0, decoys = 0;
    double crosses = 0, fixedPath = 0;
  };
  // Values follow the field order above, and fields left out keep their defaults. The cars row
  // reads: no ice, cars, side 5, two balls, two holes, no portals, toggles or switches, one decoy,
  // crosses 0.2.
  const Kind kinds[] = {
      {"plain", false, false, 4, 1, 2},
      {"ice", true, false, 4, 1, 3},
      {"crosses", false, false, 4, 1, 2, 0, 0, 0, 0, 0.6},
      {"two balls", false, false, 5, 2, 2, 0, 0, 0, 0, 0.3},
      {"portals", false, false, 5, 1, 2, 1},
      {"toggles", false, false, 5, 1, 2, 0, 1, 1, 0, 0.2, 0.2},
      {"ice toggles", true, false, 5, 1, 3, 0, 1, 1},
      {"cars", false, true, 5, 2, 2, 0, 0, 0, 1, 0.2},
  };
  int solvedCases = 0;
  for (const Kind& k : kinds)
    for (int seed = 1; seed <= 10; ++seed) {
      LevelPlan plan;
      plan.columns = plan.rows = k.size;
      plan.holes = k.holes;
      plan.pathMin = 2;
      plan.pathMax = 4;
      plan.ice = k.ice;
      plan.car = k.car;
      plan.balls = k.balls;
      plan.portalPairs = k.portals;
      plan.toggles = k.toggles;
      plan.switches = k.switches;
      plan.decoys = k.decoys;
      plan.crosses = k.crosses;
      plan.fixedPath = k.fixedPath;
      if (k.car) plan.colours = {ColorTileType::Red, ColorTileType::Blue};
      Rng rng(seed);
      auto solved = BuildLayout(plan, rng);
      // Not every seed gives a layout. The count after the loops keeps the test from passing on
      // skipped seeds alone.
      if (!solved) continue;
      PlayBoard start = Scramble(*solved, 14, k.ice, rng);
      SolveOptions o;
      o.ice = k.ice;
      o.car = k.car;
      // Must equal the limit given to BreadthFirst below, or TooLong and -1 would no longer mean
      // the same thing.
      o.maxMoves = 8;
      Solution s = Solve(start, o);
      int bfs = BreadthFirst(start, k.ice, k.car, 8);
      if (bfs < 0) EXPECT_EQ(s.status, Solution::Status::TooLong) << k.name << " seed " << seed;
      else EXPECT_EQ(s.moves, bfs) << k.name << " seed " << seed;
      // Adds one only for a minimum of two or more slides, as shorter ones hardly try the bound.
      // Eight kinds with ten seeds give at most 80 cases.
      solvedCases += bfs > 1;
    }
  EXPECT_GE(solvedCases, 30);  // the table really exercises the bound
}

TEST(Solver, ABoundRaisingScrambleLeavesTheMinimumWithinItsSlack) {
  // Long targets stay cheap to prove: the scramble's bound is the search's, and the slides it made
  // beyond the bound are all the proof has to rule out.
  LevelPlan plan;
  plan.columns = plan.rows = 7;
  plan.holes = 4;
  plan.pathMin = 9;
  plan.pathMax = 12;
  plan.span = 4;
  plan.solids = 0.7;
  plan.fixedBlocks = 0.15;
  int reached = 0;
  for (int seed = 1; seed <= 12; ++seed) {
    Rng rng(seed);
    auto solved = BuildLayout(plan, rng);
    if (!solved) continue;
    // Made from the solved layout and then used twice: to steer the scramble and to measure the
    // board it returns.
    auto bound = BoundFor(*solved, false, false);
    PlayBoard start = ScrambleTowards(*solved, 12, 2, false, bound, rng);
    // No solution can be shorter than the bound, and the scramble's slack of 2 caps how far the
    // minimum may lie above it: for h = 10 the solver must answer 10, 11 or 12.
    int h = bound(start);
    SolveOptions o;
    o.maxMoves = 40;
    Solution s = Solve(start, o);
    ASSERT_EQ(s.status, Solution::Status::Solved) << "seed " << seed;
    EXPECT_GE(s.moves, h) << "seed " << seed;
    EXPECT_LE(s.moves, h + 2) << "seed " << seed;
    // Counts the starts whose bound is 8 or more; without enough of them, easy boards alone could
    // pass the checks above.
    reached += h >= 8;
  }
  EXPECT_GE(reached, 3);
}

TEST(Solver, ASpringLevelIsSolvedOnlyBehindTheRollingBall) {
  PlayBoard b(LevelGrid::FromRows({{0, 0, 0, 0, 0}, {0, 14, 10, 10, 62}, {0, 11, 11, 0, 0}, {0, 2, 6, 0, 0}}));
  // With rolling left off, no slides made before the ball leaves can win within the limit.
  SolveOptions still;
  still.maxMoves = 6;
  EXPECT_EQ(Solve(b, still).status, Solution::Status::TooLong);
  SolveOptions rolling;
  rolling.rolling = true;
  Solution s = Solve(b, rolling);
  ASSERT_EQ(s.status, Solution::Status::Solved);
  // Only slides count as moves; the rolls between them are in the actions but not in this number.
  EXPECT_EQ(s.moves, 2);
  int rollsBeforeFirstMove = 0;
  for (const Action& a : s.actions) {
    if (!a.roll) break;
    ++rollsBeforeFirstMove;
  }
  EXPECT_GE(rollsBeforeFirstMove, 3);  // the ball must be past the straight first
}

TEST(Solver, TheBoundCountsCellsStillToFill) {
  PlayBoard b(LevelGrid::FromRows({{4, 0, 0, 9}, {0, 10, 10, 0}}));
  // The two empty cells between start and finish each need a tile, hence 2.
  EXPECT_EQ(LowerBound(b, levelplay::StartingBalls(b), false), 2);
  PlayBoard walled(LevelGrid::FromRows({{4, 18, 9}}));
  // Here -1 is no count of moves: it says the bound finds no way to join start and finish.
  EXPECT_EQ(LowerBound(walled, levelplay::StartingBalls(walled), false), -1);
}

}  // namespace
