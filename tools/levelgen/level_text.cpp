// Writing and strictly reading the level text forms.
#include "tools/levelgen/level_text.h"

#include <charconv>

namespace leveltext {
namespace {

// Turns grids, level info and hint scripts into text and back. The readers cut the text with this
// helper, first at '|' and then at the finer separators, and pass each number through Int; the
// first bad piece ends the read with nullopt and a message in error. The parts are views into the
// caller's text, so that must outlive them. Empty parts are kept: "1,,2" gives three and an empty
// text gives one, which lets the readers notice a stray separator.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// The whole piece must be a number: "12a", " 12" and "+12" are refused, as is a value too large
// for int, while "-3" is read.
std::optional<int> Int(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view TrimLineEnd(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Two rows of two cells come out as "1,2|3,4". An empty grid gives an empty text, which ReadGrid
// does not accept back.
std::string WriteGrid(const Grid& grid) {
  std::string out;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    if (r) out += '|';
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      if (c) out += ',';
      out += std::to_string(grid[r][c]);
    }
  }
  return out;
}

std::string WriteInfo(const Info& info) {
  return "minMoves," + std::to_string(info.minMoves) + "|mode," + std::to_string(info.mode) + "|timer," +
         std::to_string(info.timer);
}

// A roll puts the ball index ahead of its two cells, and a move leaves the index out; ReadHints
// relies on this order.
std::string WriteHints(const std::vector<HintStep>& steps) {
  std::string out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const HintStep& s = steps[i];
    if (i) out += '|';
    if (s.type == StepType::Move)
      out += "move:" + std::to_string(s.fromX) + "," + std::to_string(s.fromY) + "," + std::to_string(s.toX) + "," +
             std::to_string(s.toY);
    else
      out += "roll:" + std::to_string(s.ballIndex) + "," + std::to_string(s.fromX) + "," + std::to_string(s.fromY) +
             "," + std::to_string(s.toX) + "," + std::to_string(s.toY);
  }
  return out;
}

std::optional<Grid> ReadGrid(std::string_view text, std::string& error) {
  text = TrimLineEnd(text);
  Grid grid;
  for (std::string_view row : Split(text, '|')) {
    std::vector<int> cells;
    for (std::string_view cell : Split(row, ',')) {
      auto v = Int(cell);
      if (!v) {
        error = "cell \"" + std::string(cell) + "\" in row " + std::to_string(grid.size()) + " is not a number";
        return std::nullopt;
      }
      cells.push_back(*v);
    }
    // Every row is measured against row 0. The row numbers in the messages count from 0, since
    // grid holds just the rows finished so far.
    if (!grid.empty() && cells.size() != grid[0].size()) {
      error = "row " + std::to_string(grid.size()) + " has " + std::to_string(cells.size()) + " cells, row 0 has " +
              std::to_string(grid[0].size());
      return std::nullopt;
    }
    grid.push_back(std::move(cells));
  }
  return grid;
}

std::optional<Info> ReadInfo(std::string_view text, std::string& error) {
  text = TrimLineEnd(text);
  Info info;
  bool seen[3] = {false, false, false};
  for (std::string_view pair : Split(text, '|')) {
    auto kv = Split(pair, ',');
    auto v = kv.size() == 2 ? Int(kv[1]) : std::nullopt;
    if (!v) {
      error = "malformed pair \"" + std::string(pair) + "\"";
      return std::nullopt;
    }
    // Keys may come in any order, and a repeated key overwrites the earlier value.
    if (kv[0] == "minMoves") info.minMoves = *v, seen[0] = true;
    else if (kv[0] == "mode") info.mode = *v, seen[1] = true;
    else if (kv[0] == "timer") info.timer = *v, seen[2] = true;
    else {
      error = "unknown key \"" + std::string(kv[0]) + "\"";
      return std::nullopt;
    }
  }
  if (!seen[0] || !seen[1] || !seen[2]) {
    error = "minMoves, mode and timer must all be given";
    return std::nullopt;
  }
  return info;
}

std::optional<std::vector<HintStep>> ReadHints(std::string_view text, std::string& error) {
  text = TrimLineEnd(text);
  std::vector<HintStep> steps;
  // An empty text is a valid script without steps. Split would return one empty piece for it,
  // which the check below would refuse.
  if (text.empty()) return steps;
  for (std::string_view piece : Split(text, '|')) {
    auto wordValues = Split(piece, ':');
    if (wordValues.size() != 2) {
      error = "step \"" + std::string(piece) + "\" is not word:values";
      return std::nullopt;
    }
    std::vector<int> values;
    for (std::string_view v : Split(wordValues[1], ',')) {
      auto n = Int(v);
      if (!n) {
        error = "step \"" + std::string(piece) + "\" has a value that is not a number";
        return std::nullopt;
      }
      values.push_back(*n);
    }
    HintStep s;
    if (wordValues[0] == "move" && values.size() == 4) {
      s = {StepType::Move, values[0], values[1], 0, values[2], values[3]};
    } else if (wordValues[0] == "roll" && values.size() == 5) {
      // The text names the ball first, but HintStep holds it after the from cell: "roll:0,3,4,3,5"
      // is ball 0 going from (3,4) to (3,5).
      s = {StepType::Roll, values[1], values[2], values[0], values[3], values[4]};
    } else {
      error = "step \"" + std::string(piece) + "\" is neither move with 4 values nor roll with 5";
      return std::nullopt;
    }
    steps.push_back(s);
  }
  return steps;
}

}  // namespace leveltext
