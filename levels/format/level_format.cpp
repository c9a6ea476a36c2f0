// The level text formats: the writer, the game's lenient reader and the strict one for our content.
#include "levels/format/level_format.h"

#include <charconv>
#include <limits>

#include "levels/format/text_pieces.h"

namespace level_format {

namespace {

// Turns boards, level facts and hint scripts into text and back. In all three formats '|'
// separates the outer items and ',' the values inside them; a hint step also has a word and ':' in
// front. The lenient readers carry on past bad content, using defaults or skipping, and the grid
// and hint readers describe what they met in notes. The strict readers stop at the first problem,
// fill error and return nothing. Lenient numbers go through ParseInt, which allows white space and
// '+', strict ones through PlainInt, which allows neither.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Key comparison ignoring letter case; the keys are plain ASCII.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Only A to Z are folded, so the result does not depend on the locale.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  // The parts are views, not copies, and are valid only as long as the text behind s.
  std::vector<std::string_view> parts;
  Pieces pieces(s, separator);
  for (std::string_view piece; pieces.Next(piece);) parts.push_back(piece);
  return parts;
}

// A plain decimal integer: no white space, no '+'.
std::optional<int> PlainInt(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
  // would otherwise read as 12. A leading '-' is accepted, and a number outside int is refused
  // through ec.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view TrimLineEnd(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
  // White space is dropped at both ends only, then one sign may follow: " +7 " gives 7, while "+
  // 7", "1 2" and a lone "-" give nothing.
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return std::nullopt;
  // Accumulate as a negative number, so the most negative value parses too.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // The range check after each digit keeps value at or above -2147483648, so the next
    // multiplication by ten is far from overflowing 64 bits.
    value = value * 10 - (c - '0');
    if (value < kMin) return std::nullopt;
  }
  if (!negative) {
    // The positive range is one shorter: "-2147483648" parses, but "2147483648" arrives here as
    // -2147483648, below -2147483647, and is refused.
    if (value < -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

// ---- Writer ---------------------------------------------------------------------------------

std::string WriteGrid(const LevelGrid& grid) {
  // Separators go before every item but the first, so none trails: two rows of three cells give
  // text like "1,0,2|0,0,3".
  std::string text;
  for (int r = 0; r < grid.rows(); ++r) {
    if (r > 0) text += '|';
    for (int c = 0; c < grid.columns(); ++c) {
      if (c > 0) text += ',';
      text += std::to_string(grid.At(r, c));
    }
  }
  return text;
}

std::string WriteInfo(std::optional<int> minMoves, std::optional<GameMode> mode, std::optional<int> timer) {
  std::string text;
  // Adds one key,value pair, with '|' in front unless it is the first. An absent value leaves out
  // its whole pair, and ReadInfoStrict refuses a text that lacks any of the three.
  auto add = [&](std::string_view key, int value) {
    if (!text.empty()) text += '|';
    text += key;
    text += ',';
    text += std::to_string(value);
  };
  if (minMoves) add(kKeyMinMoves, *minMoves);
  if (mode) add(kKeyMode, static_cast<int>(*mode));
  if (timer) add(kKeyTimer, *timer);
  return text;
}

std::string WriteHints(const std::vector<HintAction>& steps) {
  std::string text;
  // A move from 1,2 to 1,3 with ball index 0 becomes the move word and ":1,2,1,3". A roll of ball
  // 2 over the same cells becomes the roll word and ":2,1,2,1,3"; a roll writes its ball index
  // even when it is 0.
  for (const HintAction& a : steps) {
    if (!text.empty()) text += '|';
    const bool move = a.type == HintAction::HintType::Move;
    text += move ? kWordMove : kWordRoll;
    text += ':';
    // The four-value form leaves the ball index at 0, which a slide does not use.
    if (!move || a.ballIndex != 0) text += std::to_string(a.ballIndex) + ",";
    text += std::to_string(a.fromX) + "," + std::to_string(a.fromY) + "," + std::to_string(a.toX) + "," +
            std::to_string(a.toY);
  }
  return text;
}

// ---- Lenient reader -------------------------------------------------------------------------

LevelGrid ReadGrid(std::string_view text, std::vector<std::string>& notes) {
  const std::size_t rows = Pieces::Count(text, '|');
  // Without a '|' find gives npos, and substr then takes the whole text as the first row. That row
  // alone sets the column count for the board.
  std::string_view row0 = text.substr(0, text.find('|'));
  const std::size_t columns = Pieces::Count(row0, ',');
  constexpr auto kMax = static_cast<std::size_t>(kMaxGridSide);
  // Checked before the grid is built, so an oversized text never gets its cells allocated; the
  // caller receives a default LevelGrid and a note.
  if (rows > kMax || columns > kMax) {
    notes.push_back(std::to_string(columns) + " x " + std::to_string(rows) + " cells is larger than the largest board (" +
                    std::to_string(kMax) + " x " + std::to_string(kMax) + "); level refused");
    return LevelGrid();
  }
  LevelGrid grid(static_cast<int>(rows), static_cast<int>(columns));
  Pieces rowPieces(text, '|');
  std::string_view row;
  for (int r = 0; rowPieces.Next(row); ++r) {
    Pieces cellPieces(row, ',');
    std::string_view cell;
    std::size_t c = 0;
    // The column test comes first, so cells beyond the first row's width are dropped without a
    // note. A cell that is not a number reads as 0. For "1,2,3|4,x" the second row stores 4 and 0,
    // then c stops at 2 of 3 and the note below is added.
    for (; c < columns && cellPieces.Next(cell); ++c) grid.At(r, static_cast<int>(c)) = ParseInt(cell).value_or(0);
    // A short row is a content error: its missing cells stay empty.
    if (c < columns)
      notes.push_back("row " + std::to_string(r) + " has " + std::to_string(c) + " of " + std::to_string(columns) +
                      " cells, the rest read as empty");
  }
  return grid;
}

LevelInfo ReadInfo(std::string_view text) {
  LevelInfo info;
  Pieces pairs(text, '|');
  std::string_view pair;
  while (pairs.Next(pair)) {
    // A piece without exactly one comma is passed over silently, as is an unknown key further
    // down. When a key comes twice, the later pair is applied last.
    if (Pieces::Count(pair, ',') != 2) continue;
    std::size_t comma = pair.find(',');
    std::string_view key = pair.substr(0, comma), value = pair.substr(comma + 1);
    if (EqualsIgnoreCase(key, kKeyMinMoves)) {
      // An unreadable number sets the minimum moves, and likewise the mode, to 0, while an
      // unreadable timer is ignored and SetTimerCountDown is not called.
      info.MinMoves = ParseInt(value).value_or(0);
    } else if (EqualsIgnoreCase(key, kKeyMode)) {
      info.GameMode = static_cast<::GameMode>(ParseInt(value).value_or(0));
    } else if (EqualsIgnoreCase(key, kKeyTimer)) {
      if (auto timer = ParseInt(value)) info.SetTimerCountDown(*timer);
    }
  }
  return info;
}

std::vector<HintAction> ReadHints(std::string_view text, std::vector<std::string>& notes) {
  std::vector<HintAction> actions;
  Pieces steps(text, '|');
  std::string_view step;
  int index = 0;
  // Captures index by reference, so a note names the step being read. Skipped steps count too,
  // which makes the number the position in the text and not in the returned list.
  auto skip = [&](const char* why) { notes.push_back("step " + std::to_string(index) + " skipped (" + why + ")"); };
  for (; steps.Next(step); ++index) {
    if (step.empty()) {
      // An empty first piece ends the script before it starts.
      if (index == 0) return actions;
      skip("empty");
      continue;
    }
    std::size_t colon = step.find(':');
    if (colon == std::string_view::npos) {
      skip("no ':'");
      continue;
    }
    std::string_view word = step.substr(0, colon);
    std::string_view rest = step.substr(colon + 1);
    // Whatever follows a second ':' is ignored; with no second ':' the whole rest is the value
    // list.
    std::string_view valueList = rest.substr(0, rest.find(':'));

    std::int32_t values[5] = {};
    std::size_t count = Pieces::Count(valueList, ',');
    if (count < 4) {
      skip("fewer than four values");
      continue;
    }
    // Four values are the form without a ball index; five or more use the first five. Later values
    // are not even parsed, so a bad sixth does not skip the step.
    std::size_t used = count == 4 ? 4 : 5;
    Pieces valuePieces(valueList, ',');
    std::string_view piece;
    bool numbers = true;
    for (std::size_t i = 0; i < used && valuePieces.Next(piece); ++i) {
      auto v = ParseInt(piece);
      if (!v) {
        numbers = false;
        break;
      }
      values[i] = *v;
    }
    if (!numbers) {
      skip("a value is not a number");
      continue;
    }
    // The word is compared with its letter case, and anything other than the exact move word
    // becomes a roll.
    auto type = word == kWordMove ? HintAction::HintType::Move : HintAction::HintType::Roll;
    // In the four-value form the ball index is 0 and the values are from x, from y, to x, to y;
    // otherwise the ball index comes first and shifts the rest by one.
    if (used == 4)
      actions.emplace_back(type, 0, values[0], values[1], values[2], values[3]);
    else
      actions.emplace_back(type, values[0], values[1], values[2], values[3], values[4]);
  }
  return actions;
}

// ---- Strict reader --------------------------------------------------------------------------

std::optional<LevelGrid> ReadGridStrict(std::string_view text, std::string& error) {
  // Line ends after the text are accepted, as an editor leaves them; white space anywhere else
  // makes PlainInt refuse the cell.
  text = TrimLineEnd(text);
  std::vector<std::vector<int>> rows;
  for (std::string_view row : Split(text, '|')) {
    std::vector<int> cells;
    for (std::string_view cell : Split(row, ',')) {
      auto v = PlainInt(cell);
      if (!v) {
        // The row being read is not in rows yet, so rows.size() is its index, counted from 0.
        error = "cell \"" + std::string(cell) + "\" in row " + std::to_string(rows.size()) + " is not a number";
        return std::nullopt;
      }
      cells.push_back(*v);
    }
    // Each row must be as long as row 0, longer or shorter being an error. The copy below depends
    // on it, as the grid takes its width from row 0.
    if (!rows.empty() && cells.size() != rows[0].size()) {
      error = "row " + std::to_string(rows.size()) + " has " + std::to_string(cells.size()) + " cells, row 0 has " +
              std::to_string(rows[0].size());
      return std::nullopt;
    }
    rows.push_back(std::move(cells));
  }
  LevelGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) grid.At(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
  return grid;
}

std::optional<LevelInfo> ReadInfoStrict(std::string_view text, std::string& error) {
  text = TrimLineEnd(text);
  LevelInfo info;
  // One flag each for minimum moves, mode and timer. They record only that a key was present, so
  // the pairs may come in any order, and a repeated key is accepted with its last value.
  bool seen[3] = {false, false, false};
  for (std::string_view pair : Split(text, '|')) {
    auto kv = Split(pair, ',');
    // A wrong number of parts and a bad number both leave v empty, so one error message covers the
    // two.
    auto v = kv.size() == 2 ? PlainInt(kv[1]) : std::nullopt;
    if (!v) {
      error = "malformed pair \"" + std::string(pair) + "\"";
      return std::nullopt;
    }
    // Keys must match in letter case here, unlike in ReadInfo.
    if (kv[0] == kKeyMinMoves) {
      info.MinMoves = *v;
      seen[0] = true;
    } else if (kv[0] == kKeyMode) {
      info.GameMode = static_cast<::GameMode>(*v);
      seen[1] = true;
    } else if (kv[0] == kKeyTimer) {
      info.SetTimerCountDown(*v);
      seen[2] = true;
    } else {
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

std::optional<std::vector<HintAction>> ReadHintsStrict(std::string_view text, std::string& error) {
  text = TrimLineEnd(text);
  std::vector<HintAction> steps;
  // An empty script is valid and means no hints: the caller gets an empty list, not nullopt.
  if (text.empty()) return steps;
  for (std::string_view piece : Split(text, '|')) {
    auto wordValues = Split(piece, ':');
    // Anything but one word and one value list is refused, including an empty step between two '|'
    // and the extra ':' part that ReadHints ignores.
    if (wordValues.size() != 2) {
      error = "step \"" + std::string(piece) + "\" is not word:values";
      return std::nullopt;
    }
    std::vector<int> values;
    for (std::string_view v : Split(wordValues[1], ',')) {
      auto n = PlainInt(v);
      if (!n) {
        error = "step \"" + std::string(piece) + "\" has a value that is not a number";
        return std::nullopt;
      }
      values.push_back(*n);
    }
    // The word fixes the number of values. A roll without a ball index, a move with one and an
    // unknown word all end in the error below, although ReadHints accepts them.
    if (wordValues[0] == kWordMove && values.size() == 4) {
      steps.emplace_back(HintAction::HintType::Move, 0, values[0], values[1], values[2], values[3]);
    } else if (wordValues[0] == kWordRoll && values.size() == 5) {
      steps.emplace_back(HintAction::HintType::Roll, values[0], values[1], values[2], values[3], values[4]);
    } else {
      error = "step \"" + std::string(piece) + "\" is neither move with 4 values nor roll with 5";
      return std::nullopt;
    }
  }
  return steps;
}

}  // namespace level_format
