// LevelManager: reads and stores a level's grid, info and hint script; counts a pack's levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/format/level_format.h"
#include "levels/game_mode.h"
#include "levels/game_theme.h"
#include "levels/hint_action.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"

class LevelManager {
 public:
  LevelManager() = delete;

  // The level grid, or nothing when the level has no grid resource.
  static std::optional<LevelGrid> GetLevel(GameTheme theme, int levelPack, int levelNumber);
  // Never fails: all defaults when the level has no info resource.
  static LevelInfo GetLevelInfo(GameTheme theme, int levelPack, int levelNumber);
  // Empty when the level has no hint script.
  static std::vector<HintAction> GetLevelHints(GameTheme theme, int levelPack, int levelNumber);
  // Number of info resources in the pack's folder (0 when the folder is missing or empty).
  static int GetNumLevels(GameTheme gameTheme, int levelPack);

  // The writers store a level under levels/{theme}/{pack}/ in the data folder, in the formats the
  // readers parse, each file whole through the engine's all-or-nothing write. They return false
  // (and log why) when nothing could be stored. An absent minMoves keeps the target the level
  // already has; absent mode or timer are left out of the info.
  static bool WriteLevelDataToTxt(GameTheme theme, int levelPack, int levelNumber, const LevelGrid& levelData);
  static bool WriteLevelInfoToTxt(GameTheme theme, int levelPack, int levelNumber, std::optional<int> minMoves,
                                  std::optional<::GameMode> gameMode, std::optional<int> timerCountdown);
  static bool WriteLevelHints(const std::vector<HintAction>& hintActions, GameTheme theme, int levelPack,
                              int levelNumber);
  // Grid, info and hint script stored as one: after a failure, a kill or a power cut the level
  // is the old one or the new one whole. Empty when stored, else why not (also logged).
  static std::string WriteLevel(GameTheme theme, int levelPack, int levelNumber, const LevelGrid& levelData,
                                std::optional<int> minMoves, std::optional<::GameMode> gameMode,
                                std::optional<int> timerCountdown, const std::vector<HintAction>& hintActions);

  // The largest board side a level may have: far beyond any shipped board, far below what would
  // exhaust memory. A larger grid is refused (read as an empty grid, which GetLevel reports missing).
  static constexpr int kMaxGridSide = level_format::kMaxGridSide;
  // The largest level file read from the data folder: far above any grid of kMaxGridSide a side.
  static constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

  // The parsers behind the readers; `source` names the text in diagnostic lines.
  static LevelGrid ParseLevelGrid(std::string_view text, std::string_view source);
  static LevelInfo ParseLevelInfo(std::string_view text);
  static std::vector<HintAction> ParseLevelHints(std::string_view text, std::string_view source);
  // A decimal 32-bit integer with optional white space around it and an optional leading sign.
  static std::optional<std::int32_t> ParseInt(std::string_view text);

  // Resource names under the packaged assets (and file names under the data folder).
  static std::string LevelGridPath(GameTheme theme, int levelPack, int levelNumber);
  static std::string LevelInfoPath(GameTheme theme, int levelPack, int levelNumber);
  static std::string LevelHintsPath(GameTheme theme, int levelPack, int levelNumber);
  static std::string PackFolderPath(GameTheme theme, int levelPack);

 private:
  // The format's words, as the level formats define them.
  static constexpr std::string_view levelInfoKeyMinMoves = level_format::kKeyMinMoves;
  static constexpr std::string_view levelInfoKeyGameMode = level_format::kKeyMode;
  static constexpr std::string_view levelInfoKeyTimerCountdown = level_format::kKeyTimer;
  static constexpr std::string_view levelHintMoveTile = level_format::kWordMove;
  static constexpr std::string_view levelHintMoveBall = level_format::kWordRoll;

  // The info text with an absent target replaced by the one the level has.
  static std::string InfoToStore(GameTheme theme, int levelPack, int levelNumber, std::optional<int> minMoves,
                                 std::optional<::GameMode> gameMode, std::optional<int> timerCountdown);
};
