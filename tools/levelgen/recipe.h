// Pack recipes: what each level of a pack is built from, read from the packs file and
// interpolated from a pack's first level to its last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "levels/color_tile_type.h"
#include "levels/format/level_format.h"

namespace levelgen {

struct LevelPlan {
  int theme = 1, pack = 1, level = 1;
  int columns = 4, rows = 4;
  int movesLo = 1, movesHi = 3;  // the proven minimum must fall in here
  int balls = 1;
  int holes = 1;                 // empty cells of the solved board
  int pathMin = 2, pathMax = 4;  // track cells between a start and its finish
  int span = 0;                  // cells (across plus down) at least from a start to its finish
  double fixedPath = 0;          // share of track cells on the way that are fixed pieces
  double fixedBlocks = 0;        // share of the other cells that are fixed blocks
  double solids = 0;             // share of the loose tiles that are movable blocks
  double crosses = 0;            // share of straight pieces that are crosses
  int portalPairs = 0;
  int toggles = 0, switches = 0;
  int decoys = 0;       // finishes of another colour (cars)
  bool spring = false;  // the ball must bounce off a spring and come back a different way
  bool timer = false;
  bool ice = false, car = false;
  std::vector<ColorTileType> colours;  // car colours, one per car in order
  bool teaching = false;               // an introduction: short and clear
  LevelGrid board;                     // a board given in the recipe, proven as it stands
  bool Pinned() const { return teaching || board.rows() > 0; }  // keeps its place in the pack
  std::uint64_t seed = 0;
};

struct PackRecipe {
  int theme = 1, pack = 1;
  std::string title, subtitle;
  std::vector<LevelPlan> levels;
};

struct Settings {
  double secondsPerMove = 1.5;
  double tileSizeAtLeast = 2.5;
  int timerLeast = 8;
  double timerSlack = 3;
  std::size_t stateCap = 2'000'000;
  int layoutsPerLevel = 80;
  int scramblesPerLayout = 8;
  int teachingMaxMoves = 3;
  int scrambleSlack = 2;  // scramble slides beyond the bound (the proof's gap to close)
};

struct Recipes {
  Settings settings;
  std::vector<PackRecipe> packs;
};

// Throws std::runtime_error naming what is wrong in the file.
Recipes ReadRecipes(const nlohmann::json& file, int levelsPerPack);

}  // namespace levelgen
