// The build-scramble-prove loop of one level and the rules every shipped level keeps.
#include "tools/levelgen/generate.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/levelgen/layout.h"
#include "tools/levelgen/level_checks.h"
#include "tools/levelgen/level_play.h"
#include "tools/levelgen/solver.h"

namespace levelgen {
namespace {

using HintStep = HintAction;
using StepType = HintAction::HintType;
using levelplay::PlayBoard;

HintStep MoveStep(const PlayBoard& b, int from, int to) {
  auto f = b.CellOf(from), t = b.CellOf(to);
  return {StepType::Move, 0, f.x, f.y, t.x, t.y};
}
HintStep RollStep(int ball) { return {StepType::Roll, ball, 0, 0, 0, 0}; }

// Moves with the number of ball steps that come before each, turned into a script. rollCells, when
// given, holds for every ball but the last how many cells it enters on its way home: hint mode
// stops a ball for the next step a moment after each cell it enters, so in a Timer level with
// several balls (no fast roll to the finish there) each of those balls needs a Roll step per cell.
std::vector<HintStep> Script(const PlayBoard& b, const std::vector<std::pair<int, int>>& moves,
                             const std::vector<int>& after, int balls, const std::vector<int>& rollCells = {}) {
  std::vector<HintStep> steps;
  int rolls = 0;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    for (; rolls < after[k]; ++rolls) steps.push_back(RollStep(0));
    steps.push_back(MoveStep(b, moves[k].first, moves[k].second));
  }
  for (int i = 0; i < balls; ++i) {
    int repeats = i + 1 < balls && i < static_cast<int>(rollCells.size()) ? std::max(1, rollCells[i]) : 1;
    for (int r = 0; r < repeats; ++r) steps.push_back(RollStep(i));
  }
  return steps;
}

// Cells each ball enters on its way home once every move is made.
std::vector<int> RollCells(const PlayBoard& start, const std::vector<std::pair<int, int>>& moves, bool car) {
  PlayBoard solved = start;
  for (const auto& m : moves) solved.Move(m.first, m.second);
  std::vector<int> cells;
  for (const auto& ball : levelplay::StartingBalls(solved)) {
    auto run = levelplay::RunCells(solved, ball, car);
    cells.push_back(run ? static_cast<int>(run->size()) - 1 : 1);
  }
  return cells;
}

int TimerFor(int movesBeforeRolling, const Settings& s) {
  return std::max(s.timerLeast, static_cast<int>(std::ceil(movesBeforeRolling * s.secondsPerMove + s.timerSlack)));
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const Settings& settings,
                                            const std::set<int>& themeCodes) {
  Rng rng(plan.seed);
  GeneratedLevel out;
  int lo = plan.movesLo, hi = plan.movesHi;
  const bool given = plan.board.rows() > 0;  // a board written into the recipe is only proven
  for (int layout = 0; layout < (given ? 1 : settings.layoutsPerLevel); ++layout) {
    auto solved = given ? std::optional(PlayBoard(plan.board)) : BuildLayout(plan, rng);
    if (!solved) continue;
    int steps = plan.spring ? std::max(0, 2 * (lo - 2)) : std::max(1, 2 * lo);
    auto bound = plan.spring ? std::function<int(const PlayBoard&)>() : BoundFor(*solved, plan.car, plan.ice);
    for (int s = 0; s < (given ? 1 : settings.scramblesPerLayout); ++s) {
      ++out.attempts;
      // Behind a rolling ball the bound only counts cells, which a scramble cannot raise far, so
      // those levels keep random scrambles.
      int target = lo + std::uniform_int_distribution<int>(0, (hi - lo) / 2)(rng);
      PlayBoard start = given        ? *solved
                        : plan.spring ? Scramble(*solved, steps, plan.ice, rng)
                                      : ScrambleTowards(*solved, target, settings.scrambleSlack, plan.ice, bound, rng);
      if (!given && !plan.spring && bound(start) < lo) break;  // this layout does not spread far enough
      SolveOptions o{plan.ice, plan.car, plan.spring, hi, settings.stateCap};
      Solution sol = Solve(start, o);
      out.states += sol.states;
      out.expanded = sol.expanded;
      if (sol.status == Solution::Status::Capped) {
        steps = std::max(plan.spring ? 0 : 1, steps * 2 / 3);
        continue;
      }
      if (sol.status == Solution::Status::TooLong) {
        steps = std::max(plan.spring ? 0 : 1, steps * 2 / 3);
        continue;
      }
      if (sol.moves < lo) {
        steps = steps * 3 / 2 + 1;
        continue;
      }
      // The moves, each after as few ball steps as the solution allows.
      std::vector<std::pair<int, int>> moves;
      std::vector<int> after;
      int rolls = 0;
      for (const Action& a : sol.actions) {
        if (a.roll) ++rolls;
        else moves.push_back({a.from, a.to}), after.push_back(rolls);
      }
      int balls = static_cast<int>(levelplay::StartingBalls(start).size());
      if (plan.spring) {
        // The spring must matter: no solution as short with the balls waiting at their starts.
        if (after.empty() || after.back() == 0) break;
        SolveOptions still{plan.ice, plan.car, false, sol.moves, settings.stateCap};
        Solution fixed = Solve(start, still);
        out.states += fixed.states;
        if (fixed.status != Solution::Status::TooLong) continue;
        for (std::size_t k = 0; k < moves.size(); ++k)
          for (int e = k ? after[k - 1] : 0; e < after[k]; ++e) {
            auto trial = after;
            trial[k] = e;
            auto r = levelplay::ReplayHints(start, Script(start, moves, trial, balls), plan.ice, plan.car);
            if (r.won && r.moves == sol.moves) {
              after = trial;
              break;
            }
          }
      }
      bool rolling = !after.empty() && after.back() > 0;
      int early = static_cast<int>(std::count(after.begin(), after.end(), 0));
      LevelInfo info;
      info.MinMoves = sol.moves;
      info.GameMode = plan.timer || rolling ? GameMode::Timer : GameMode::Relax;
      info.SetTimerCountDown(plan.timer || rolling ? TimerFor(early, settings) : 10);
      bool timer = plan.timer || rolling;
      auto hints = Script(start, moves, after, balls,
                          timer && balls >= 2 && !rolling ? RollCells(start, moves, plan.car) : std::vector<int>{});
      LevelGrid grid = start.ToGrid();
      levelplay::Pace pace{settings.secondsPerMove, settings.tileSizeAtLeast};
      if (!levelplay::CheckLevel(grid, info, hints, plan.theme, themeCodes, pace).empty()) break;
      if (plan.teaching && info.MinMoves > settings.teachingMaxMoves) continue;
      out.grid = grid;
      out.info = info;
      out.hints = hints;
      out.rolling = rolling;
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
