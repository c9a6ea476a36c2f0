// Reading back what the level writers stored under the data folder.
#include "levels/saved_levels.h"

#include "engine/core/engine.h"
#include "levels/level_manager.h"

std::optional<SavedLevel> ReadSavedLevel(GameTheme theme, int levelPack, int levelNumber) {
  const std::string& dataDir = engine::Engine::Get().options().dataDir;
  if (dataDir.empty()) return std::nullopt;
  // The data folder read like the packaged resources: the same names, nothing outside it.
  const engine::Resources saved(dataDir);
  const std::string gridPath = LevelManager::LevelGridPath(theme, levelPack, levelNumber);
  auto grid = saved.LoadText(gridPath);
  if (!grid) return std::nullopt;
  SavedLevel level;
  level.grid = LevelManager::ParseLevelGrid(*grid, gridPath);
  if (auto info = saved.LoadText(LevelManager::LevelInfoPath(theme, levelPack, levelNumber)))
    level.info = LevelManager::ParseLevelInfo(*info);
  const std::string hintsPath = LevelManager::LevelHintsPath(theme, levelPack, levelNumber);
  if (auto hints = saved.LoadText(hintsPath)) level.hints = LevelManager::ParseLevelHints(*hints, hintsPath);
  return level;
}
