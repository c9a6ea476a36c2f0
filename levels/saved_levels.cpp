// Reading back what the level writers stored under the data folder.
#include "levels/saved_levels.h"

#include "engine/core/engine.h"
#include "engine/store/data_files.h"
#include "levels/level_manager.h"

SavedLevelRead ReadSavedLevel(GameTheme theme, int levelPack, int levelNumber) {
  SavedLevelRead read;
  // The data folder read like the packaged resources: the same names, nothing outside it.
  auto load = [&](const std::string& path) -> std::optional<std::string> {
    auto file = engine::DataFiles::ReadUnder(path, LevelManager::kMaxLevelFileBytes);
    if (!file.error.empty() && read.problem.empty()) read.problem = file.error;
    return file.text;
  };
  const std::string gridPath = LevelManager::LevelGridPath(theme, levelPack, levelNumber);
  auto grid = load(gridPath);
  if (!grid) return read;
  SavedLevel level;
  level.grid = LevelManager::ParseLevelGrid(*grid, gridPath);
  if (level.grid.rows() == 0) {
    read.problem = gridPath + ": more than " + std::to_string(LevelManager::kMaxGridSide) + " cells a side";
    return read;
  }
  if (auto info = load(LevelManager::LevelInfoPath(theme, levelPack, levelNumber)))
    level.info = LevelManager::ParseLevelInfo(*info);
  const std::string hintsPath = LevelManager::LevelHintsPath(theme, levelPack, levelNumber);
  if (auto hints = load(hintsPath)) level.hints = LevelManager::ParseLevelHints(*hints, hintsPath);
  // A level read in part is not the level that was saved.
  if (read.problem.empty()) read.level = std::move(level);
  return read;
}
