// Building a solved board from a level plan and scrambling it by legal slides.
#pragma once

#include <functional>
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

// The same kind of slides, each chosen among those that raise the lower bound, until the bound
// reaches `target`. Slides that leave it where it is are taken only while the scramble is at most
// `slack` slides longer than the bound, so the proven minimum lies within `slack` of the bound and
// the proof stays short; plain random scrambles mostly undo themselves or miss the tracks.
levelplay::PlayBoard ScrambleTowards(const levelplay::PlayBoard& solved, int target, int slack, bool ice,
                                     const std::function<int(const levelplay::PlayBoard&)>& bound, Rng& rng);

}  // namespace levelgen
