// Building a solved board from a level plan and scrambling it by legal slides.
#pragma once

#include <optional>
#include <random>

#include "tools/levelgen/level_play.h"
#include "tools/levelgen/recipe.h"

namespace levelgen {

using Rng = std::mt19937_64;

// A board whose tracks join every start to a finish of its colour. For a spring plan the track
// runs from the start to a spring and a branch waits beside it: the ball must bounce and the
// player must change the board behind it. nullopt when the plan did not fit this time.
std::optional<levelplay::PlayBoard> BuildLayout(const LevelPlan& plan, Rng& rng);

// Random slides that can be undone by legal slides, so the result can always be brought back:
// plain slides on most themes; on ice, the reverse of a slide that runs until blocked.
levelplay::PlayBoard Scramble(const levelplay::PlayBoard& solved, int steps, bool ice, Rng& rng);

}  // namespace levelgen
