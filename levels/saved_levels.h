// The levels the level editor saved in the data folder, read back in the packaged formats.
#pragma once

#include <optional>
#include <vector>

#include "levels/game_theme.h"
#include "levels/hint_action.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"

struct SavedLevel {
  LevelGrid grid;
  LevelInfo info;
  std::vector<HintAction> hints;
};

// The saved level, or nothing when the data folder holds no grid for it.
std::optional<SavedLevel> ReadSavedLevel(GameTheme theme, int levelPack, int levelNumber);
