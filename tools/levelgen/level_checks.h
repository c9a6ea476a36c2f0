// The rules every shipped level keeps: what the generator accepts and the content test demands.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/level_play.h"
#include "levels/format/level_format.h"

namespace levelplay {

// Empty when the level keeps them all, else what it breaks: a rectangular grid of its theme's
// codes; portals in pairs; no switch with two or more balls; a relax or timer mode; a hint script
// that wins in exactly minMoves moves and ends with a roll (so nothing is won before the first
// move); moves behind a rolling ball only in Timer levels; every Timer level won by a player at
// the given pace (and on cells twice that size), within the countdown unless the ball must roll.
std::string CheckLevel(const LevelGrid& grid, const LevelInfo& info,
                       const std::vector<HintAction>& hints, int theme, const std::set<int>& themeCodes,
                       const Pace& pace);

}  // namespace levelplay
