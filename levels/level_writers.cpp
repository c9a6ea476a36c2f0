// Storing edited levels in the data folder, in the packaged formats, through the engine's
// all-or-nothing write.
#include "engine/core/engine.h"
#include "engine/store/data_files.h"
#include "levels/format/level_format.h"
#include "levels/level_manager.h"

namespace {

// Turns edited grids, infos and hint scripts into text and stores them in the data folder. Each
// writer builds a list of paths and texts and hands it to Store, which checks the level and the
// folder before a single WriteAll call. Failures travel as text, with an empty string meaning
// success; the bool writers reduce that to true or false, and Fail logs the reason on its way out.
std::string Fail(const std::string& what) {
  engine::LogLine("LEVEL SAVE FAILED: " + what);
  return what;
}

// Why a level cannot be stored at all; empty when it can.
std::string Refusal(GameTheme theme, int levelPack, int levelNumber) {
  const int t = static_cast<int>(theme);
  // The theme is compared as a number because a cast can produce a value outside the enum; Normal
  // and Multi themselves are accepted.
  if (t < static_cast<int>(GameTheme::Normal) || t > static_cast<int>(GameTheme::Multi) || levelPack < 1 ||
      levelNumber < 1)
    return "no such level " + std::to_string(t) + "/" + std::to_string(levelPack) + "/" + std::to_string(levelNumber);
  if (engine::Engine::Get().options().dataDir.empty()) return "no data folder";
  return {};
}

std::string Store(GameTheme theme, int levelPack, int levelNumber, const std::vector<engine::DataFiles::FileText>& files) {
  // The check is repeated here so that writers that do not call Refusal themselves are covered
  // too.
  if (auto why = Refusal(theme, levelPack, levelNumber); !why.empty()) return Fail(why);
  if (auto written = engine::DataFiles::WriteAll(files); !written) return Fail(written.error);
  return {};
}

}  // namespace

std::string LevelManager::InfoToStore(GameTheme theme, int levelPack, int levelNumber, std::optional<int> minMoves,
                                      std::optional<::GameMode> gameMode, std::optional<int> timerCountdown) {
  // Only an absent target is looked up; a given one is passed on as it is, even 0. With 0 stored
  // and 8 from GetLevelInfo, 8 is written; if neither is above 0, the target stays absent.
  if (!minMoves) {
    // Keep the target the level has: the one stored here before, else the packaged one.
    int kept = 0;
    if (auto stored = engine::DataFiles::ReadUnder(LevelInfoPath(theme, levelPack, levelNumber), kMaxLevelFileBytes).text)
      kept = ParseLevelInfo(*stored).MinMoves;
    if (kept <= 0) kept = GetLevelInfo(theme, levelPack, levelNumber).MinMoves;
    if (kept > 0) minMoves = kept;
  }
  return level_format::WriteInfo(minMoves, gameMode, timerCountdown);
}

bool LevelManager::WriteLevelDataToTxt(GameTheme theme, int levelPack, int levelNumber, const LevelGrid& levelData) {
  const std::string path = LevelGridPath(theme, levelPack, levelNumber);
  if (levelData.rows() < 1 || levelData.columns() < 1) {
    Fail(path + ": the grid has no cells");
    return false;
  }
  return Store(theme, levelPack, levelNumber, {{path, level_format::WriteGrid(levelData)}}).empty();
}

bool LevelManager::WriteLevelInfoToTxt(GameTheme theme, int levelPack, int levelNumber, std::optional<int> minMoves,
                                       std::optional<::GameMode> gameMode, std::optional<int> timerCountdown) {
  // InfoToStore reads the data folder while the arguments for Store are built, before Store makes
  // its own check, so a level that cannot be stored has to be turned away first.
  if (auto why = Refusal(theme, levelPack, levelNumber); !why.empty()) {
    Fail(why);
    return false;
  }
  return Store(theme, levelPack, levelNumber,
               {{LevelInfoPath(theme, levelPack, levelNumber),
                 InfoToStore(theme, levelPack, levelNumber, minMoves, gameMode, timerCountdown)}})
      .empty();
}

bool LevelManager::WriteLevelHints(const std::vector<HintAction>& hintActions, GameTheme theme, int levelPack,
                                   int levelNumber) {
  // An empty list is not refused, unlike an empty grid.
  return Store(theme, levelPack, levelNumber, {{LevelHintsPath(theme, levelPack, levelNumber), level_format::WriteHints(hintActions)}})
      .empty();
}

std::string LevelManager::WriteLevel(GameTheme theme, int levelPack, int levelNumber, const LevelGrid& levelData,
                                     std::optional<int> minMoves, std::optional<::GameMode> gameMode,
                                     std::optional<int> timerCountdown, const std::vector<HintAction>& hintActions) {
  if (auto why = Refusal(theme, levelPack, levelNumber); !why.empty()) return Fail(why);
  if (levelData.rows() < 1 || levelData.columns() < 1)
    return Fail(LevelGridPath(theme, levelPack, levelNumber) + ": the grid has no cells");
  // All three texts are made before WriteAll runs, so a kept target comes from the old info file.
  // One call with all three files is what ties them together; separate calls could leave a new
  // grid beside old hints.
  return Store(theme, levelPack, levelNumber,
               {{LevelGridPath(theme, levelPack, levelNumber), level_format::WriteGrid(levelData)},
                {LevelInfoPath(theme, levelPack, levelNumber),
                 InfoToStore(theme, levelPack, levelNumber, minMoves, gameMode, timerCountdown)},
                {LevelHintsPath(theme, levelPack, levelNumber), level_format::WriteHints(hintActions)}});
}
