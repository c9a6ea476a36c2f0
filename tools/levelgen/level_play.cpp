// Slides, rolling balls and hint replays over the compact board, all through the board rules.
#include "tools/levelgen/level_play.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelplay {
namespace {

using HintStep = HintAction;
using StepType = HintAction::HintType;

// Moves tiles and balls over a PlayBoard and decides whether a level is won. Advance is the single
// step that RollsHome, RunCells and both replays build on, and Wins combines the rules' clear-run
// check with such simulated rolls. ReplayHints walks a script in order, while ReplayAtPace puts
// the same moves and the ball's crossings on one clock. Both replays work on a copy of the start
// board, change it through MakeMove, and ask Wins after each step or event until it says yes.
constexpr int MaxRollSteps = 2 * rules::MaxRunCells;

bool Inside(const PlayBoard& b, int x, int y) { return x >= 0 && y >= 0 && x < b.columns() && y < b.rows(); }

RollDirection Travel(Cell from, Cell to) {
  if (to.x > from.x) return RollDirection::East;
  if (to.x < from.x) return RollDirection::West;
  if (to.y > from.y) return RollDirection::South;
  if (to.y < from.y) return RollDirection::North;
  return RollDirection::None;
}

// How long a ball at normal speed stays in the cell it has just reached, with cells of size w:
// half a tile out of its start, a full tile on a straight, a quarter circle cut at the cell's edge
// on a curve, in and out of a spring short of its centre, and the wait in a portal's partner.
double Dwell(const PlayBoard& b, const BallState& ball, RollDirection entry, double w) {
  TileType t = b.TypeAt(ball.at.cell);
  const auto& info = routing::Info(t);
  if (!ball.at.rolledIn) return info.portal ? 0.75 + w / 2 : w / 2;
  if (info.portal) return w / 2;
  if (info.spring) return w - 2 * 0.65;
  // The ball leaves the way it came in, so the tile is a straight. Otherwise it turns, and a
  // quarter circle of radius w / 2 has length (pi / 4) * w, which the factor a below shortens.
  if (ball.at.direction == entry) return w;
  double half = w / 2;
  double a = std::sqrt(half / (half + routing::transitionBuffer));
  return a * (M_PI / 4) * w;
}

std::vector<rules::Cell> OtherCells(const std::vector<BallState>& balls, std::size_t self) {
  std::vector<rules::Cell> cells;
  for (std::size_t i = 0; i < balls.size(); ++i)
    if (i != self) cells.push_back(balls[i].at.cell);
  return cells;
}

// Index of the first ball in that cell, or -1 when there is none.
int BallAt(const std::vector<BallState>& balls, Cell c) {
  for (std::size_t i = 0; i < balls.size(); ++i)
    if (balls[i].at.cell == c) return static_cast<int>(i);
  return -1;
}

std::string Where(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// A Move step made on the board; empty when allowed, else why not.
std::string MakeMove(PlayBoard& b, const HintStep& s, bool ice, const std::vector<BallState>& balls) {
  if (!Inside(b, s.fromX, s.fromY) || !Inside(b, s.toX, s.toY))
    return "move " + Where(s.fromX, s.fromY) + "->" + Where(s.toX, s.toY) + " leaves the board";
  Cell from{s.fromX, s.fromY}, to{s.toX, s.toY};
  auto d = DirectionTowards(from, to);
  if (!d) return "move " + Where(s.fromX, s.fromY) + "->" + Where(s.toX, s.toY) + " is not along a row or column";
  if (BallAt(balls, from) >= 0) return "move " + Where(s.fromX, s.fromY) + " slides the tile a ball stands on";
  auto target = SlideTo(b, b.Index(from), *d, ice);
  if (!target) return "move " + Where(s.fromX, s.fromY) + "->" + Where(s.toX, s.toY) + " is not allowed";
  // On ice the tile may run past the cell the script names: a step (1,2)->(3,2) whose slide stops
  // at (4,2) is refused.
  if (*target != b.Index(to))
    return "move " + Where(s.fromX, s.fromY) + "->" + Where(s.toX, s.toY) + " ends elsewhere";
  b.Move(b.Index(from), *target);
  return {};
}

}  // namespace

std::vector<BallState> StartingBalls(const PlayBoard& b) {
  std::vector<BallState> out;
  for (const Ball& ball : BallsOf(b)) out.push_back({{ball.cell, ball.direction, 0, false}, ball.colour, false});
  return out;
}

std::optional<int> SlideTo(const PlayBoard& b, int from, MoveDirection d, bool ice) {
  Cell c = b.CellOf(from);
  if (!rules::CanMoveTileInDirection(b, c, d, false)) return std::nullopt;
  int cells = 0;
  return b.Index(rules::SlideTarget(b, c, d, ice, cells));
}

// y grows to the south, so (2,3)->(2,1) is North. Equal cells and diagonals give nullopt.
std::optional<MoveDirection> DirectionTowards(Cell from, Cell to) {
  if (from.x == to.x && to.y < from.y) return MoveDirection::North;
  if (from.x == to.x && to.y > from.y) return MoveDirection::South;
  if (from.y == to.y && to.x > from.x) return MoveDirection::East;
  if (from.y == to.y && to.x < from.x) return MoveDirection::West;
  return std::nullopt;
}

// Changes the ball in place. A ball already home stays put and reports Home again. A due jump uses
// up the whole step, so passing a portal pair takes an extra call. When no next cell or jump
// exists, the ball keeps its old position.
Roll Advance(const PlayBoard& b, BallState& ball, bool car) {
  if (ball.home) return Roll::Home;
  if (rules::JumpDue(b, ball.at)) {
    auto jumped = rules::PortalJump(b, ball.at);
    if (!jumped) return Roll::Crashed;
    ball.at = *jumped;
    return Roll::On;
  }
  auto next = rules::NextCell(b, ball.at, 1);
  if (!next) return Roll::Crashed;
  ball.at = *next;
  if (routing::Info(b.TypeAt(next->cell)).finish) {
    if (b.ColorAt(next->cell) == ball.colour) {
      ball.home = true;
      return Roll::Home;
    }
    // A ball that is not a car goes on from a finish of another colour; a car has already been
    // moved into that cell when the crash is reported.
    if (car) return Roll::Crashed;
  }
  return Roll::On;
}

bool RollsHome(const PlayBoard& b, BallState ball, bool car) {
  // The ball is a copy, so the caller's state is untouched. The step limit ends a run that circles
  // forever, which counts as not getting home.
  for (int i = 0; i < MaxRollSteps; ++i) {
    Roll r = Advance(b, ball, car);
    if (r == Roll::Home) return true;
    if (r == Roll::Crashed) return false;
  }
  return false;
}

// The list begins with the ball's present cell and includes a portal's partner. A cell crossed
// twice appears twice.
std::optional<std::vector<int>> RunCells(const PlayBoard& b, BallState ball, bool car) {
  std::vector<int> cells{b.Index(ball.at.cell)};
  for (int i = 0; i < MaxRollSteps; ++i) {
    Roll r = Advance(b, ball, car);
    if (r == Roll::Crashed) return std::nullopt;
    cells.push_back(b.Index(ball.at.cell));
    if (r == Roll::Home) return cells;
  }
  return std::nullopt;
}

// With no balls this returns true, so both replays reject an empty list before they call it.
bool Wins(const PlayBoard& b, const std::vector<BallState>& balls, bool car) {
  int count = static_cast<int>(balls.size());
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const BallState& ball = balls[i];
    auto others = OtherCells(balls, i);
    if (!rules::BallHasClearRunToFinish(b, ball.at.cell, ball.at.direction, ball.colour, ball.home, others,
                                        ball.at.toggles, count))
      return false;
    if (!ball.home && !RollsHome(b, ball, car)) return false;
  }
  if (count < 2) return true;
  // Each cell is claimed by the first ball whose run covers it. A ball may cross its own cells
  // again, but a cell claimed by another ball fails the level, whatever the times at which the two
  // would pass. Balls already home claim nothing here; they take part through `others` above.
  std::vector<int> owner(b.size(), -1);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (balls[i].home) continue;
    auto cells = RunCells(b, balls[i], car);
    if (!cells) return false;
    for (int c : *cells) {
      if (owner[c] >= 0 && owner[c] != static_cast<int>(i)) return false;
      owner[c] = static_cast<int>(i);
    }
  }
  return true;
}

Outcome ReplayHints(const PlayBoard& start, const std::vector<HintStep>& steps, bool ice, bool car) {
  PlayBoard b = start;
  std::vector<BallState> balls = StartingBalls(b);
  Outcome out;
  if (balls.empty()) return {false, 0, "no start tile"};
  if (Wins(b, balls, car)) return {false, 0, "already solved before the first move"};
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const HintStep& s = steps[k];
    std::string at = "step " + std::to_string(k + 1) + ": ";
    if (s.type == StepType::Roll && (s.ballIndex < 0 || s.ballIndex >= static_cast<int>(balls.size())))
      return {false, out.moves, at + "roll names ball " + std::to_string(s.ballIndex) + " of " +
                                    std::to_string(balls.size())};
    // After the win the remaining Roll steps are checked for a valid ball index but no longer
    // played.
    if (out.won) {
      if (s.type != StepType::Roll) return {false, out.moves, at + "a move after the level is won"};
      continue;
    }
    if (s.type == StepType::Move) {
      if (std::string why = MakeMove(b, s, ice, balls); !why.empty()) return {false, out.moves, at + why};
      ++out.moves;
    } else {
      BallState& ball = balls[s.ballIndex];
      // A Roll step lets the ball run on until it crosses into one more cell.
      Roll r = Advance(b, ball, car);
      // After a portal jump the ball is in the partner with rolledIn false, so it advances once
      // more. This keeps one Roll step equal to one crossing, which is how ReplayAtPace counts
      // them.
      if (r == Roll::On && !ball.at.rolledIn) r = Advance(b, ball, car);
      if (r == Roll::Crashed) return {false, out.moves, at + "ball " + std::to_string(s.ballIndex) + " leaves the track"};
    }
    if (Wins(b, balls, car)) out.won = true;
  }
  if (!out.won) out.why = "the script ends before the level is won";
  else if (steps.empty() || steps.back().type != StepType::Roll) out.why = "the script does not end with a roll";
  // A script that wins but does not end with a roll is turned back into a failure.
  if (!out.why.empty()) out.won = false;
  return out;
}

Outcome ReplayAtPace(const PlayBoard& start, const std::vector<HintStep>& steps, bool ice, bool car,
                     int timerSeconds, const Pace& pace) {
  // The moves in order, each with the number of cells the ball must have crossed into first.
  struct TimedMove {
    HintStep step;
    int afterCrossings;
  };
  std::vector<TimedMove> moves;
  int rolls = 0;
  for (const HintStep& s : steps) {
    // Move, Roll, Roll, Move yields waits of 0 and 2 crossings. Rolls after the last move have no
    // effect.
    if (s.type == StepType::Move) moves.push_back({s, rolls});
    else ++rolls;
  }
  PlayBoard b = start;
  std::vector<BallState> balls = StartingBalls(b);
  if (balls.empty()) return {false, 0, "no start tile"};
  bool rollingNeeded = std::any_of(moves.begin(), moves.end(), [](const TimedMove& m) { return m.afterCrossings > 0; });
  // Crossings are recorded for balls[0] only, so a wait could not be tied to one of several balls.
  if (rollingNeeded && balls.size() != 1) return {false, 0, "moves behind a rolling ball need a level with one ball"};

  constexpr double Never = std::numeric_limits<double>::infinity();
  const double w = pace.tileSize;
  std::vector<double> crossedAt{0.0};  // time the ball crossed into its n-th cell (0: moves may start at once)
  // The time of the ball's next step, not of its start: with a 10 s countdown and cells of 2.5 it
  // leaves a plain start tile at 11.25 s.
  double nextBall = timerSeconds + Dwell(b, balls[0], RollDirection::None, w);
  RollDirection entry = RollDirection::None;
  double lastMove = 0.0;
  Outcome out;
  std::size_t k = 0;
  if (Wins(b, balls, car)) return {false, 0, "already solved before the first move"};
  for (int events = 0; events < 4 * rules::MaxRunCells + 100; ++events) {
    double moveAt = Never;
    // A move is due only once its crossing has been recorded. At 1.5 s a move, with the last move
    // at 9 s and the crossing at 12 s, it is made at 13.5 s. Until then, or when no moves are
    // left, moveAt stays infinite and the ball goes next.
    if (k < moves.size() && moves[k].afterCrossings < static_cast<int>(crossedAt.size()))
      moveAt = std::max(lastMove, crossedAt[moves[k].afterCrossings]) + pace.secondsPerMove;
    // On a tie the move is made before the ball steps.
    if (moveAt <= nextBall) {
      if (std::string why = MakeMove(b, moves[k].step, ice, balls); !why.empty())
        return {false, out.moves, "at " + std::to_string(moveAt) + " s: " + why};
      lastMove = moveAt;
      ++k;
      ++out.moves;
    } else {
      if (balls.size() > 1) return {false, out.moves, "the balls start before the solution is complete"};
      BallState& ball = balls[0];
      Cell before = ball.at.cell;
      // Read before Advance, which carries out the jump and so changes the position it is read
      // from.
      bool jumping = rules::JumpDue(b, ball.at);
      Roll r = Advance(b, ball, car);
      if (r == Roll::Crashed)
        return {false, out.moves, "the ball leaves the track at " + std::to_string(nextBall) + " s"};
      if (r == Roll::Home) return {false, out.moves, "the ball rolls home without the clear run"};
      // A jump is no crossing, so it adds no entry to crossedAt. It also keeps the old entry
      // direction, as the two portals need not be neighbours.
      if (!jumping) {
        entry = Travel(before, ball.at.cell);
        crossedAt.push_back(nextBall);
      }
      nextBall += Dwell(b, ball, entry, w);
    }
    if (Wins(b, balls, car)) {
      // Winning early is a failure too: every move of the script must have been made.
      out.won = k == moves.size();
      if (!out.won) out.why = "won before the script's last move";
      return out;
    }
  }
  return {false, out.moves, "not won at this pace"};
}

}  // namespace levelplay
