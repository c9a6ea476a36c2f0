// The rules every shipped level keeps, judged through the board rules.
#include "tools/levelgen/level_checks.h"

namespace levelplay {

using StepType = HintAction::HintType;

// Judges one level against a chain of rules and returns the text of the first one broken, or an
// empty string. Checks on the grid and mode come first, then the script is replayed step by step
// with ReplayHints, and Timer levels are played again with ReplayAtPace. The order matters: the
// board is built only from a non-empty grid of known codes within MaxCells, and both replays start
// from that same unchanged board.
std::string CheckLevel(const LevelGrid& grid, const LevelInfo& info, const std::vector<HintAction>& hints,
                       int theme, const std::set<int>& themeCodes, const Pace& pace) {
  if (grid.rows() == 0 || grid.columns() == 0) return "empty grid";
  for (int r = 0; r < grid.rows(); ++r)
    for (int col = 0; col < grid.columns(); ++col)
      if (const int c = grid.At(r, col); !themeCodes.count(c))
        return "code " + std::to_string(c) + " has no template in theme " + std::to_string(theme);
  if (grid.rows() * grid.columns() > MaxCells) return "grid too large";
  PlayBoard board(grid);
  auto balls = StartingBalls(board);
  if (balls.empty()) return "no start tile";
  int portals[3] = {0, 0, 0};
  bool switches = false;
  for (int i = 0; i < board.size(); ++i) {
    TileType t = TileType(board.Code(i));
    // PortalPair picks the count to raise. Only counts 1 and 2 are tested below, where an odd
    // number means a portal has no partner.
    portals[rules::PortalPair(t)]++;
    switches |= rules::IsSwitch(t);
  }
  if (portals[1] % 2 || portals[2] % 2) return "a portal without partner";
  if (balls.size() > 1 && switches) return "a switch in a level with two or more balls";
  if (info.GameMode != GameMode::Relax && info.GameMode != GameMode::Timer) return "mode is neither relax nor timer";
  if (info.MinMoves < 1) return "minMoves below 1";
  bool car = theme == 2, ice = theme == 3;
  auto replay = ReplayHints(board, hints, ice, car);
  if (!replay.won) return "hint replay: " + replay.why;
  if (replay.moves != info.MinMoves)
    return "hint wins in " + std::to_string(replay.moves) + " moves, minMoves is " + std::to_string(info.MinMoves);
  bool behindBall = false;
  for (std::size_t k = 0, rolls = 0; k < hints.size(); ++k) {
    // Only a move that follows some Roll step sets the flag: Move, Roll, Roll leaves it false,
    // while Roll, Move sets it.
    if (hints[k].type == StepType::Roll) ++rolls;
    else if (rolls > 0) behindBall = true;
  }
  if (behindBall && info.GameMode != GameMode::Timer) return "moves behind a rolling ball in a relax level";
  if (info.GameMode == GameMode::Timer) {
    // At 1.5 s a move, 10 moves need a countdown of at least 15 s. Scripts with moves behind the
    // ball are exempt, because those moves wait for a ball that starts only after the countdown.
    if (!behindBall && pace.secondsPerMove * info.MinMoves > info.TimerCountDown())
      return "the countdown of " + std::to_string(info.TimerCountDown()) + " s is too short for " + std::to_string(info.MinMoves) +
             " moves";
    for (double scale : {1.0, 2.0}) {
      Pace scaled{pace.secondsPerMove, pace.tileSize * scale};
      auto timed = ReplayAtPace(board, hints, ice, car, info.TimerCountDown(), scaled);
      if (!timed.won) return "at a human pace (cells of " + std::to_string(scaled.tileSize) + "): " + timed.why;
    }
  }
  return {};
}

}  // namespace levelplay
