// The shortest solution of a level: an A* search over slides that asks the board rules for every
// move and every win, with a lower bound that never overestimates, so the first win it takes is
// proven minimal. In rolling mode the ball also rolls on between moves (for levels whose board
// must change behind the ball), and the search covers every way of interleaving the two.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tools/levelgen/level_play.h"

namespace levelgen {

struct SolveOptions {
  bool ice = false;
  bool car = false;
  bool rolling = false;   // one ball that rolls on between moves
  int maxMoves = 30;      // no solution up to this many moves: TooLong
  std::size_t stateCap = 2'000'000;
};

struct Action {
  bool roll = false;  // the ball crosses into its next cell (rolling mode)
  int from = 0, to = 0;
};

struct Solution {
  enum class Status { Solved, TooLong, Capped };
  Status status = Status::TooLong;
  int moves = 0;
  std::vector<Action> actions;  // in order; rolls interleaved in rolling mode
  std::size_t states = 0;    // generated
  std::size_t expanded = 0;  // taken from the open list and expanded
};

Solution Solve(const levelplay::PlayBoard& start, const SolveOptions& options);

// The lower bound on its own (balls at rest): the fewest slides that bring fitting tiles to every
// ball's route, or -1 when no finish is reachable whatever is slid.
// The search's bound (balls at rest) for many boards of one level: its fixed tiles and balls as on `level`.
std::function<int(const levelplay::PlayBoard&)> BoundFor(const levelplay::PlayBoard& level, bool car, bool ice);

int LowerBound(const levelplay::PlayBoard& board, const std::vector<levelplay::BallState>& balls, bool car,
               bool ice = false);

}  // namespace levelgen
