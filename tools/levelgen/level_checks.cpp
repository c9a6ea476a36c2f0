// The rules every shipped level keeps, judged through the board rules.
#include "tools/levelgen/level_checks.h"

namespace levelplay {

using leveltext::HintStep;
using leveltext::StepType;

// Judges one level and returns the first broken rule as text, or an empty string when none is
// broken. The order matters: the grid must be non-empty and rectangular before a board is built
// from it, and the board must hold a ball before the hints are played on it. The step-by-step
// replay settles whether the script wins in minMoves moves, and Timer levels then go through the
// paced replay as well.
std::string CheckLevel(const leveltext::Grid& grid, const leveltext::Info& info, const std::vector<HintStep>& hints,
                       int theme, const std::set<int>& themeCodes, const Pace& pace) {
  if (grid.empty() || grid[0].empty()) return "empty grid";
  for (const auto& row : grid) {
    if (row.size() != grid[0].size()) return "grid is not rectangular";
    for (int c : row)
      if (!themeCodes.count(c)) return "code " + std::to_string(c) + " has no template in theme " + std::to_string(theme);
  }
  if (grid.size() * grid[0].size() > static_cast<std::size_t>(MaxCells)) return "grid too large";
  PlayBoard board(grid);
  auto balls = StartingBalls(board);
  if (balls.empty()) return "no start tile";
  int portals[3] = {0, 0, 0};
  bool switches = false;
  for (int i = 0; i < board.size(); ++i) {
    TileType t = TileType(board.Code(i));
    portals[rules::PortalPair(t)]++;
    switches |= rules::IsSwitch(t);
  }
  // Only parity is tested, so a pair number used by zero, two or four tiles passes, while one or
  // three fails.
  if (portals[1] % 2 || portals[2] % 2) return "a portal without partner";
  if (balls.size() > 1 && switches) return "a switch in a level with two or more balls";
  if (info.mode != leveltext::ModeRelax && info.mode != leveltext::ModeTimer) return "mode is neither relax nor timer";
  if (info.minMoves < 1) return "minMoves below 1";
  bool car = theme == 2, ice = theme == 3;
  auto replay = ReplayHints(board, hints, ice, car);
  if (!replay.won) return "hint replay: " + replay.why;
  if (replay.moves != info.minMoves)
    return "hint wins in " + std::to_string(replay.moves) + " moves, minMoves is " + std::to_string(info.minMoves);
  bool behindBall = false;
  for (std::size_t k = 0, rolls = 0; k < hints.size(); ++k) {
    if (hints[k].type == StepType::Roll) ++rolls;
    else if (rolls > 0) behindBall = true;
  }
  if (behindBall && info.mode != leveltext::ModeTimer) return "moves behind a rolling ball in a relax level";
  if (info.mode == leveltext::ModeTimer) {
    // Without moves behind the ball the whole script has to fit into the countdown: 10 moves at
    // 1.5 s need 15 s, so a timer of 15 passes and 14 fails.
    if (!behindBall && pace.secondsPerMove * info.minMoves > info.timer)
      return "the countdown of " + std::to_string(info.timer) + " s is too short for " + std::to_string(info.minMoves) +
             " moves";
    // Larger cells hold the ball longer, so the crossings that later moves wait for shift as well;
    // the script has to win with both timings.
    for (double scale : {1.0, 2.0}) {
      Pace scaled{pace.secondsPerMove, pace.tileSize * scale};
      auto timed = ReplayAtPace(board, hints, ice, car, info.timer, scaled);
      if (!timed.won) return "at a human pace (cells of " + std::to_string(scaled.tileSize) + "): " + timed.why;
    }
  }
  return {};
}

}  // namespace levelplay
