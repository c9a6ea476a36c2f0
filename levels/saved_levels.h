// The levels the level editor saved in the data folder, read back in the packaged formats.
#pragma once

#include <optional>
#include <string>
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

struct SavedLevelRead {
  std::optional<SavedLevel> level;  // nothing when none was saved or it cannot be used
  std::string problem;              // why a saved level cannot be used: its file and the reason
};

// The saved level; nothing (and no problem) when the data folder holds no grid for it.
SavedLevelRead ReadSavedLevel(GameTheme theme, int levelPack, int levelNumber);
