// Playing a level through the board rules: slides, the per-frame clear-run check, rolling balls,
// and replaying a hint script step by step or at a human pace. Used by the generator and the
// content test alike, so both judge a level the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/format/level_format.h"
#include "tools/levelgen/play_board.h"

namespace levelplay {

using rules::RunPosition;

// Where each ball is: on its start tile (not rolled in) or somewhere along its run.
struct BallState {
  RunPosition at;
  ColorTileType colour = ColorTileType::Normal;
  bool home = false;  // rests on a finish of its colour
};
std::vector<BallState> StartingBalls(const PlayBoard& b);

// The cell a slide ends in, when the rules allow it (on ice the tile runs on until blocked).
std::optional<int> SlideTo(const PlayBoard& b, int from, MoveDirection d, bool ice);
// The direction from one cell to another in the same row or column.
std::optional<MoveDirection> DirectionTowards(Cell from, Cell to);

enum class Roll { On, Home, Crashed };
// One step of a rolling ball as the referee moves it: the jump when one is due, else into the
// next cell. Cars crash in a finish of another colour.
Roll Advance(const PlayBoard& b, BallState& ball, bool car);
// Whether a ball left to roll over the board as it stands reaches a finish of its colour.
bool RollsHome(const PlayBoard& b, BallState ball, bool car);
// The cells a ball rolls through on the board as it stands until it is home (nullopt if it never is).
std::optional<std::vector<int>> RunCells(const PlayBoard& b, BallState ball, bool car);

// The level is won from here: the game's check passes for every ball (other balls block their
// cells, two or more balls never pass a switch), the fast roll it starts really brings every ball
// home, and with two or more balls their runs never share a cell, so they cannot touch.
bool Wins(const PlayBoard& b, const std::vector<BallState>& balls, bool car);

struct Outcome {
  bool won = false;
  int moves = 0;
  std::string why;  // what went wrong when not won
};

// The hint script as hint mode plays it: a Move step slides its tile; a Roll step lets its ball
// roll on into the next cell (and through a portal jump on the way). The level must be won by a
// Move step (or a Roll step), and only Roll steps may follow the win.
Outcome ReplayHints(const PlayBoard& start, const std::vector<HintAction>& steps, bool ice, bool car);

struct Pace {
  double secondsPerMove = 1.5;  // a human's slide, from the moment it may be made
  double tileSize = 2.5;        // world size of a cell; balls roll 1 unit a second
};

// The hint's moves made by a player at the given pace in a Timer level: moves before the script's
// first Roll step start at once, a move after n Roll steps waits until the ball has crossed into
// n cells; the balls start when the countdown ends and roll at normal speed.
Outcome ReplayAtPace(const PlayBoard& start, const std::vector<HintAction>& steps, bool ice, bool car,
                     int timerSeconds, const Pace& pace);

}  // namespace levelplay
