// The three text forms of a level (grid, info, hint script): writers, and strict readers for our own content.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace leveltext {

using Grid = std::vector<std::vector<int>>;  // [row][column] of tile codes

enum class StepType { Move = 0, Roll = 1 };

struct HintStep {
  StepType type = StepType::Move;
  int fromX = 0, fromY = 0, ballIndex = 0, toX = 0, toY = 0;
  bool operator==(const HintStep&) const = default;
};

struct Info {
  int minMoves = 0;
  int mode = 0;   // 1 relax, 2 timer
  int timer = 0;  // countdown seconds
};

inline constexpr int ModeRelax = 1;
inline constexpr int ModeTimer = 2;

// Rows joined by '|', cells by ','; no trailing separator.
std::string WriteGrid(const Grid& grid);
// "minMoves,N|mode,M|timer,T"
std::string WriteInfo(const Info& info);
// Move steps "move:fx,fy,tx,ty", Roll steps "roll:b,0,0,0,0", joined by '|'.
std::string WriteHints(const std::vector<HintStep>& steps);

// The readers accept exactly what the writers produce (plain decimal integers, nothing missing,
// no stray separator) and say what is wrong otherwise; the game's own reader is more lenient.
std::optional<Grid> ReadGrid(std::string_view text, std::string& error);
std::optional<Info> ReadInfo(std::string_view text, std::string& error);
std::optional<std::vector<HintStep>> ReadHints(std::string_view text, std::string& error);

}  // namespace leveltext
