// The level formats: numbers, grids, level infos and hint scripts, including malformed content.
#include <gtest/gtest.h>

#include <limits>

#include "levels/level_manager.h"
#include "tests/levels/levels_fixture.h"

namespace {

using Hint = HintAction::HintType;

// Feeds literal texts to the level parsers and compares the results, with malformed input given as
// much room as valid input. Bars separate rows, pairs or steps, and commas separate the values
// inside them; the number rules checked first show up again in grid cells, info values and hint
// values. Bad content does not throw: depending on the format it becomes 0, a default, a skipped
// step or a refused grid. Grid and hint tests run on the engine fixture because they also check
// the log, while the number and info tests need no engine.
TEST(LevelNumbers, ParseLikeTheLevelFormatsExpect) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // An empty value means the text is refused. Blanks around a number are accepted but not inside
  // it, and a value one past either 32-bit limit fails instead of wrapping.
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"7", 7},           {" 7 ", 7},           {"\t-3\r\n", -3},       {"+5", 5},
      {"007", 7},         {"-0", 0},            {"2147483647", kMax},   {"-2147483648", kMin},
      {"2147483648", {}}, {"-2147483649", {}},  {"99999999999999999999999", {}},
      {"", {}},           {"   ", {}},          {"+", {}},              {"x", {}},
      {"1 2", {}},        {"- 1", {}},          {"0x10", {}},           {"1.0", {}},
      {"+-1", {}},        {"\xd9\xa3", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelManager::ParseInt(c.text), c.value) << "'" << c.text << "'";
}

// The expected cells must form a full rectangle with at least one row, since the test takes the
// column count from the first row.
struct GridCase {
  const char* text;
  std::vector<std::vector<int>> cells;
};

class LevelGrids : public levels_testing::LevelsTest {};

TEST_F(LevelGrids, ParseRowsAndCellsAsWritten) {
  // Row 0 fixes the width. Cells that are empty, not numeric or too large read as 0, so "12,0,,76"
  // keeps its four columns.
  const GridCase cases[] = {
      {"1,2|3,4", {{1, 2}, {3, 4}}},
      {"5,x, 7 |0,0,0", {{5, 0, 7}, {0, 0, 0}}},
      {"1,2|3,4,5", {{1, 2}, {3, 4}}},  // cells beyond row 0's count are ignored
      {"", {{0}}},
      {"1,2,3\n", {{1, 2, 3}}},  // a final line break is absorbed by the last cell
      {"1|2|3", {{1}, {2}, {3}}},
      {"-4,99999999999", {{-4, 0}}},
      {"12,0,,76", {{12, 0, 0, 76}}},
  };
  for (const GridCase& c : cases) {
    LevelGrid g = LevelManager::ParseLevelGrid(c.text, "test");
    // Stops before the loops when the size is wrong, because they index the expected cells with
    // the parsed grid's bounds.
    ASSERT_EQ(g.rows(), static_cast<int>(c.cells.size())) << c.text;
    ASSERT_EQ(g.columns(), static_cast<int>(c.cells[0].size())) << c.text;
    for (int r = 0; r < g.rows(); ++r)
      for (int col = 0; col < g.columns(); ++col) EXPECT_EQ(g.At(r, col), c.cells[r][col]) << c.text;
  }
  EXPECT_FALSE(Logged("LEVEL GRID:"));  // none of these has a short row
}

TEST_F(LevelGrids, AGridBeyondTheLargestBoardIsRefusedWithAMessage) {
  // Makes a row of the given number of ones: row(3) is "1,1,1".
  auto row = [](int cells) {
    std::string r = "1";
    for (int i = 1; i < cells; ++i) r += ",1";
    return r;
  };
  std::string largest = row(LevelManager::kMaxGridSide);
  // Starts at 1 because the first row is already in the text; the result is exactly the largest
  // board, which must still be accepted.
  for (int i = 1; i < LevelManager::kMaxGridSide; ++i) largest += "|" + row(LevelManager::kMaxGridSide);
  LevelGrid ok = LevelManager::ParseLevelGrid(largest, "big");
  EXPECT_EQ(ok.rows(), LevelManager::kMaxGridSide);
  EXPECT_EQ(ok.columns(), LevelManager::kMaxGridSide);

  // One cell over the limit gives a grid with no rows, which differs from empty text, where the
  // result is 1 x 1.
  EXPECT_EQ(LevelManager::ParseLevelGrid(row(LevelManager::kMaxGridSide + 1), "wide").rows(), 0);
  EXPECT_TRUE(Logged("LEVEL GRID: 101 x 1 cells is larger than the largest board (100 x 100); level refused FILE:wide"));
  // A million bars separate 1,000,001 rows. The message gives columns before rows, hence "1 x
  // 1000001".
  EXPECT_EQ(LevelManager::ParseLevelGrid(std::string(1000000, '|'), "tall").rows(), 0);
  EXPECT_TRUE(Logged("LEVEL GRID: 1 x 1000001 cells is larger than the largest board"));
}

TEST_F(LevelGrids, ShortRowsReadTheirMissingCellsAsEmptyAndSayWhichRow) {
  // Rows 1 and 3 are short: one has a single cell, and the other is the empty piece after the last
  // bar, which counts as one cell.
  LevelGrid g = LevelManager::ParseLevelGrid("1,2,3|4|5,6,7|", "levels/1/1/9");
  ASSERT_EQ(g.rows(), 4);
  ASSERT_EQ(g.columns(), 3);
  EXPECT_EQ(g.At(1, 0), 4);
  EXPECT_EQ(g.At(1, 1), 0);
  EXPECT_EQ(g.At(1, 2), 0);
  EXPECT_EQ(g.At(2, 2), 7);
  EXPECT_EQ(g.At(3, 0), 0);  // the empty row after a final '|'
  // One line for each short row, not for each missing cell; row numbers in the messages start at
  // 0.
  EXPECT_EQ(CountLogged("LEVEL GRID:"), 2);
  EXPECT_TRUE(Logged("LEVEL GRID: row 1 has 1 of 3 cells, the rest read as empty FILE:levels/1/1/9"));
  EXPECT_TRUE(Logged("LEVEL GRID: row 3 has 1 of 3 cells"));
}

TEST(LevelInfos, ParseKeysValuesAndDefaults) {
  // Each case lists all three fields, so a skipped pair must leave its field at the default: no
  // target, no mode, and a timer of 10.
  struct Case {
    const char* text;
    int minMoves;
    GameMode mode;
    int timer;
  } cases[] = {
      {"minMoves,7|mode,2|timer,25", 7, GameMode::Timer, 25},
      {"", 0, GameMode::None, 10},
      {"MINMOVES,4", 4, GameMode::None, 10},         // key case is ignored
      {"minMoves,4,1", 0, GameMode::None, 10},       // three parts: skipped
      {"minMoves", 0, GameMode::None, 10},           // one part: skipped
      {" minMoves,4", 0, GameMode::None, 10},        // keys are not trimmed
      {"minMoves, 4 \n", 4, GameMode::None, 10},     // values are
      {"timer,0", 0, GameMode::None, 10},
      {"timer,-3", 0, GameMode::None, 10},
      {"timer,25|timer,abc", 0, GameMode::None, 25},  // an unparsable timer keeps the earlier one
      {"minMoves,5|minMoves,abc", 0, GameMode::None, 10},  // the later pair wins even when it fails
      {"mode,1|mode,9", 0, static_cast<GameMode>(9), 10},  // no range check
      {"mode,x", 0, GameMode::None, 10},
      {"speed,3|minMoves,2", 2, GameMode::None, 10},
  };
  // Repeated keys differ when the later value is bad: a bad minMoves resets the earlier 5 to 0,
  // while a bad timer keeps the earlier 25.
  for (const auto& c : cases) {
    LevelInfo info = LevelManager::ParseLevelInfo(c.text);
    EXPECT_EQ(info.MinMoves, c.minMoves) << c.text;
    EXPECT_EQ(info.GameMode, c.mode) << c.text;
    EXPECT_EQ(info.TimerCountDown(), c.timer) << c.text;
  }
}

TEST(LevelInfos, TimerPropertyNeverHoldsZeroOrLess) {
  LevelInfo info;
  EXPECT_EQ(info.TimerCountDown(), 10);
  info.SetTimerCountDown(15);
  EXPECT_EQ(info.TimerCountDown(), 15);
  // Zero brings back the default of 10; it does not keep the 15 set before.
  info.SetTimerCountDown(0);
  EXPECT_EQ(info.TimerCountDown(), 10);
  info.SetTimerCountDown(-5);
  EXPECT_EQ(info.TimerCountDown(), 10);
}

class HintScripts : public levels_testing::LevelsTest {};

TEST_F(HintScripts, ParseStepsAsWritten) {
  // With four values the ball index is 0 and all four are cells; with five or more, the first is
  // the ball. In "move:1,2,3,4,5,x,7" the x comes sixth, so it cannot spoil the step.
  struct Case {
    const char* text;
    std::vector<HintAction> steps;
  } cases[] = {
      {"move:2,3,2,1|roll:0,0,0,0,0", {{Hint::Move, 0, 2, 3, 2, 1}, {Hint::Roll, 0, 0, 0, 0, 0}}},
      {"move:1,2,1,0", {{Hint::Move, 0, 1, 2, 1, 0}}},
      {"roll:1,0,0,0,0", {{Hint::Roll, 1, 0, 0, 0, 0}}},
      {"Move:1,2,1,0", {{Hint::Roll, 0, 1, 2, 1, 0}}},  // the step word is case-sensitive
      {"jump:1,2,1,0", {{Hint::Roll, 0, 1, 2, 1, 0}}},
      {"move: 1 ,+2,-1,0", {{Hint::Move, 0, 1, 2, -1, 0}}},
      {"move:1,2,3,4,5,x,7", {{Hint::Move, 1, 2, 3, 4, 5}}},  // values after the fifth are ignored
      {"move:1,2,3,4:9,9", {{Hint::Move, 0, 1, 2, 3, 4}}},    // parts after the second are ignored
      {"", {}},
      {"|move:1,1,1,1", {}},  // an empty first piece ends the script
  };
  // An unknown step word does not fail: whatever is not exactly "move" becomes a roll.
  for (const auto& c : cases) EXPECT_EQ(LevelManager::ParseLevelHints(c.text, "test"), c.steps) << c.text;
  // Ignored extras and an empty first piece are silent, unlike the malformed steps in the next
  // test.
  EXPECT_FALSE(Logged("skipped"));
}

TEST_F(HintScripts, MalformedStepsAreSkippedWithALineEach) {
  // The text splits into seven pieces, numbered from 0. Pieces 0 and 5 are valid, and the other
  // five are each skipped for a reason of their own without ending the script.
  auto steps = LevelManager::ParseLevelHints(
      "move:1,2,1,0|move3,3,3,3|move:1,2,3|move:1,a,3,4|move:,,,|roll:2,1,1,1,1|", "levels/1/1/4hint");
  EXPECT_EQ(steps, (std::vector<HintAction>{{Hint::Move, 0, 1, 2, 1, 0}, {Hint::Roll, 2, 1, 1, 1, 1}}));
  EXPECT_EQ(CountLogged("skipped"), 5);
  EXPECT_TRUE(Logged("LEVEL HINTS: step 1 skipped (no ':') FILE:levels/1/1/4hint"));
  EXPECT_TRUE(Logged("LEVEL HINTS: step 2 skipped (fewer than four values)"));
  EXPECT_TRUE(Logged("LEVEL HINTS: step 3 skipped (a value is not a number)"));
  // "move:,,," does have four values, all empty, so it passes the count check and fails as a
  // number.
  EXPECT_TRUE(Logged("LEVEL HINTS: step 4 skipped (a value is not a number)"));
  // The final bar leaves an empty piece 6. After the first position an empty piece is logged and
  // skipped; at the first position it ends the script.
  EXPECT_TRUE(Logged("LEVEL HINTS: step 6 skipped (empty)"));
}

TEST(HintActions, ConstructorTakesTheBallIndexBeforeTheCells) {
  // Five different numbers, so any two swapped parameters would show. The brace lists of expected
  // steps in the other tests rely on this same order.
  HintAction a(Hint::Roll, 4, 1, 2, 3, 5);
  EXPECT_EQ(a.ballIndex, 4);
  EXPECT_EQ(a.fromX, 1);
  EXPECT_EQ(a.fromY, 2);
  EXPECT_EQ(a.toX, 3);
  EXPECT_EQ(a.toY, 5);
}

}  // namespace
