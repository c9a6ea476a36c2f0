// One level from its plan: build, scramble, prove the minimum, write the hint, check the result.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "levels/hint_action.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"
#include "tools/levelgen/recipe.h"

namespace levelgen {

struct GeneratedLevel {
  LevelGrid grid;
  LevelInfo info;
  std::vector<HintAction> hints;
  std::size_t states = 0;    // states every attempt's search generated
  std::size_t expanded = 0;  // states the accepted proof expanded: the difficulty figure
  int attempts = 0;        // scrambles tried
  bool rolling = false;    // solved behind a rolling ball
};

// nullopt when no fitting level was found within the settings' attempts.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, const Settings& settings,
                                            const std::set<int>& themeCodes);

}  // namespace levelgen
