// Reading level grids, infos and hint scripts from the packaged resources, and counting levels.
#include "levels/level_manager.h"

#include "engine/core/engine.h"
#include "levels/text_format.h"

namespace {

// Our packaging folder for level resources; the level names below it are fixed by the format.
constexpr std::string_view kLevelsFolder = "levels/";

// Builds the name from the theme's enum number, the pack and the level, in that order. With a
// theme whose number is 1, pack 2 and level 7, the three formats give levels/1/2/7,
// levels/1/2/7info and levels/1/2/7hint.
std::string LevelPath(std::string_view format, GameTheme theme, int levelPack, int levelNumber) {
  return std::string(kLevelsFolder) + FormatInts(format, {static_cast<int>(theme), levelPack, levelNumber});
}

}  // namespace

std::string LevelManager::LevelGridPath(GameTheme theme, int levelPack, int levelNumber) {
  return LevelPath("{0}/{1}/{2}", theme, levelPack, levelNumber);
}
std::string LevelManager::LevelInfoPath(GameTheme theme, int levelPack, int levelNumber) {
  return LevelPath("{0}/{1}/{2}info", theme, levelPack, levelNumber);
}
std::string LevelManager::LevelHintsPath(GameTheme theme, int levelPack, int levelNumber) {
  return LevelPath("{0}/{1}/{2}hint", theme, levelPack, levelNumber);
}
std::string LevelManager::PackFolderPath(GameTheme theme, int levelPack) {
  return std::string(kLevelsFolder) + FormatInts("{0}/{1}", {static_cast<int>(theme), levelPack});
}

std::optional<LevelGrid> LevelManager::GetLevel(GameTheme theme, int levelPack, int levelNumber) {
  std::string path = LevelGridPath(theme, levelPack, levelNumber);
  // The path is kept in a variable because the parser also needs it to name the resource in its
  // log lines.
  auto text = engine::Engine::Get().resources().LoadText(path);
  if (!text) return std::nullopt;
  LevelGrid grid = ParseLevelGrid(*text, path);
  if (grid.rows() == 0) return std::nullopt;  // refused as too large
  return grid;
}

LevelInfo LevelManager::GetLevelInfo(GameTheme theme, int levelPack, int levelNumber) {
  auto text = engine::Engine::Get().resources().LoadText(LevelInfoPath(theme, levelPack, levelNumber));
  // A missing resource gives MinMoves 0 and GameMode::None, and TimerCountDown() then reads 10.
  if (!text) return LevelInfo{};
  return ParseLevelInfo(*text);
}

std::vector<HintAction> LevelManager::GetLevelHints(GameTheme theme, int levelPack, int levelNumber) {
  std::string path = LevelHintsPath(theme, levelPack, levelNumber);
  auto text = engine::Engine::Get().resources().LoadText(path);
  if (!text) return {};
  engine::LogLine("LEVEL HINTS:" + *text + " FILE:" + path);
  return ParseLevelHints(*text, path);
}

int LevelManager::GetNumLevels(GameTheme gameTheme, int levelPack) {
  int count = 0;
  // Only info names count, so a level's grid and hint files do not add to the number.
  // LevelPackManager takes the result as the highest level number, so infos must run from 1
  // without gaps: with 1, 2 and 4 present it creates levels 1 to 3.
  for (const std::string& name : engine::Engine::Get().resources().List(PackFolderPath(gameTheme, levelPack)))
    if (name.find("info") != std::string::npos) ++count;
  return count;
}
