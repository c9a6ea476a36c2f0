// The level text formats, one piece for all who read or write them (the game, the editor, the
// level generator and the content checks): grid "a,b,c|d,e,f", info "key,value|...", hint script
// "move:fx,fy,tx,ty|roll:b,fx,fy,tx,ty". Free of the engine: texts in, values and notes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/game_mode.h"
#include "levels/hint_action.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"

namespace level_format {

inline constexpr std::string_view kKeyMinMoves = "minMoves";
inline constexpr std::string_view kKeyMode = "mode";
inline constexpr std::string_view kKeyTimer = "timer";
inline constexpr std::string_view kWordMove = "move";
inline constexpr std::string_view kWordRoll = "roll";

// The largest board side a level may have: far beyond any shipped board, far below what would
// exhaust memory.
inline constexpr int kMaxGridSide = 100;

// A decimal 32-bit integer with optional white space around it and an optional leading sign.
std::optional<std::int32_t> ParseInt(std::string_view text);

// The writer. Rows joined by '|', cells by ','; info pairs in the order target, mode, timer, each
// left out when absent; Move steps with four values (five when a ball index is set), Roll five.
std::string WriteGrid(const LevelGrid& grid);
std::string WriteInfo(std::optional<int> minMoves, std::optional<GameMode> mode, std::optional<int> timer);
std::string WriteHints(const std::vector<HintAction>& steps);

// The lenient reader, the game's: it never fails. Malformed cells read as empty; a grid over
// kMaxGridSide a side is refused (an empty 0 x 0 grid); malformed info pairs are skipped; a
// malformed hint step is skipped. What it met is added to `notes`, one line each.
LevelGrid ReadGrid(std::string_view text, std::vector<std::string>& notes);
LevelInfo ReadInfo(std::string_view text);
std::vector<HintAction> ReadHints(std::string_view text, std::vector<std::string>& notes);

// The strict reader, for our own content: exactly what the writer produces for a complete level
// (plain decimal integers, every info key, nothing missing, no stray separator), a line break at
// the end allowed; otherwise nothing, and `error` says what is wrong.
std::optional<LevelGrid> ReadGridStrict(std::string_view text, std::string& error);
std::optional<LevelInfo> ReadInfoStrict(std::string_view text, std::string& error);
std::optional<std::vector<HintAction>> ReadHintsStrict(std::string_view text, std::string& error);

}  // namespace level_format
