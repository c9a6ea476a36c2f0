// The level formats: grid "a,b,c|d,e,f", info "key,value|...", hints "move:x,y,x,y|roll:b,x,y,x,y".
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "levels/level_manager.h"
#include "levels/text_pieces.h"

namespace {

// Turns the three level texts into a LevelGrid, a LevelInfo and a list of HintActions. Each parser
// splits its text at the bars with Pieces, splits the parts again at commas, and passes the
// numbers to ParseInt, which alone decides what counts as a number. Bad content does not fail the
// whole text: a cell or value falls back to a default, and a hint step is skipped with a log line.
// The exception is a grid beyond the size limit, which is refused whole.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Key comparison ignoring letter case; the keys are plain ASCII.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Equal lengths are required before the loop, which indexes both texts with the same i.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Accepts " -12 " and "+7"; refuses "1 2", "3x" and "- 4", because white space is dropped only at
// the ends and every character after the sign must be a digit.
std::optional<std::int32_t> LevelManager::ParseInt(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  // Catches empty or blank text and a sign with nothing after it.
  if (begin == end) return std::nullopt;
  // Accumulate as a negative number, so the most negative value parses too.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // Digits are subtracted, so "123" goes through -1, -12 and -123.
    value = value * 10 - (c - '0');
    // Checking after each digit keeps the 64-bit value from overflowing however long the text is.
    if (value < kMin) return std::nullopt;
  }
  if (!negative) {
    // The positive range is one shorter: "-2147483648" parses, "2147483648" does not.
    if (value < -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

LevelGrid LevelManager::ParseLevelGrid(std::string_view text, std::string_view source) {
  const std::size_t rows = Pieces::Count(text, '|');
  // The first row sets the width of the grid: "1,2,3|4,5" becomes 2 rows of 3 columns. Without a
  // bar, find gives npos and substr takes the whole text.
  std::string_view row0 = text.substr(0, text.find('|'));
  const std::size_t columns = Pieces::Count(row0, ',');
  constexpr auto kMax = static_cast<std::size_t>(kMaxGridSide);
  // Checked before the grid is allocated, so an oversized text costs only the counting.
  if (rows > kMax || columns > kMax) {
    engine::LogLine("LEVEL GRID: " + std::to_string(columns) + " x " + std::to_string(rows) +
                    " cells is larger than the largest board (" + std::to_string(kMax) + " x " +
                    std::to_string(kMax) + "); level refused FILE:" + std::string(source));
    // Zero rows is the sign GetLevel tests for.
    return LevelGrid();
  }
  LevelGrid grid(static_cast<int>(rows), static_cast<int>(columns));

  Pieces rowPieces(text, '|');
  std::string_view row;
  for (int r = 0; rowPieces.Next(row); ++r) {
    Pieces cellPieces(row, ',');
    std::string_view cell;
    std::size_t c = 0;
    // Cells beyond the width are dropped without a log line, and a cell that is not a number
    // becomes 0: in "1,2|3,x,5" the second row reads 3, 0.
    for (; c < columns && cellPieces.Next(cell); ++c) grid.At(r, static_cast<int>(c)) = ParseInt(cell).value_or(0);
    // A short row is a content error: its missing cells stay empty.
    if (c < columns)
      engine::LogLine("LEVEL GRID: row " + std::to_string(r) + " has " + std::to_string(c) + " of " +
                      std::to_string(columns) + " cells, the rest read as empty FILE:" + std::string(source));
  }
  return grid;
}

LevelInfo LevelManager::ParseLevelInfo(std::string_view text) {
  LevelInfo info;
  Pieces pairs(text, '|');
  std::string_view pair;
  while (pairs.Next(pair)) {
    // A pair needs exactly one comma; anything else is passed over silently, as are unknown keys.
    if (Pieces::Count(pair, ',') != 2) continue;
    std::size_t comma = pair.find(',');
    std::string_view key = pair.substr(0, comma), value = pair.substr(comma + 1);
    if (EqualsIgnoreCase(key, levelInfoKeyMinMoves)) {
      info.MinMoves = ParseInt(value).value_or(0);
    } else if (EqualsIgnoreCase(key, levelInfoKeyGameMode)) {
      info.GameMode = static_cast<::GameMode>(ParseInt(value).value_or(0));
    } else if (EqualsIgnoreCase(key, levelInfoKeyTimerCountdown)) {
      // A timer that is not a number leaves the earlier value in place, whereas the two fields
      // above fall back to 0. If a key is repeated, the last readable timer wins.
      if (auto timer = ParseInt(value)) info.SetTimerCountDown(*timer);
    }
  }
  return info;
}

std::vector<HintAction> LevelManager::ParseLevelHints(std::string_view text, std::string_view source) {
  std::vector<HintAction> actions;
  Pieces steps(text, '|');
  std::string_view step;
  int index = 0;
  auto skip = [&](const char* why) {
    engine::LogLine("LEVEL HINTS: step " + std::to_string(index) + " skipped (" + why + ") FILE:" + std::string(source));
  };
  // The index advances in the loop header, so skipped steps count too and the log numbers match
  // positions in the script, from 0.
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
    // Anything after a second colon in the step is ignored.
    std::string_view valueList = rest.substr(0, rest.find(':'));

    std::int32_t values[5] = {};
    std::size_t count = Pieces::Count(valueList, ',');
    if (count < 4) {
      skip("fewer than four values");
      continue;
    }
    // Four values are the two cells alone, with ball 0; with five or more, the first is the ball
    // and any past the fifth are ignored. "roll:2,1,0,1,3" rolls ball 2 from (1, 0) to (1, 3).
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
    // The match is exact and case matters, unlike the info keys; any word other than "move" gives
    // a Roll.
    auto type = word == levelHintMoveTile ? HintAction::HintType::Move : HintAction::HintType::Roll;
    if (used == 4)
      actions.emplace_back(type, 0, values[0], values[1], values[2], values[3]);
    else
      actions.emplace_back(type, values[0], values[1], values[2], values[3], values[4]);
  }
  return actions;
}
