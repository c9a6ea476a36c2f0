// The level formats' strict reader and writer: what the writer produces, what the strict reader
// takes back and what it refuses (the lenient reader is tested through LevelManager).
#include <gtest/gtest.h>

#include "levels/format/level_format.h"

namespace {

using namespace level_format;
using Type = HintAction::HintType;

// Pins the exact text. An absent move target leaves out the whole minMoves part, and no hints give
// an empty text. A move is written with four numbers, without the leading 0 of its HintAction,
// while a roll keeps all five.
TEST(LevelFormat, WriterProducesTheGameFormats) {
  EXPECT_EQ(WriteGrid(LevelGrid::FromRows({{1, 2}, {3, 4}})), "1,2|3,4");
  EXPECT_EQ(WriteInfo(7, GameMode::Timer, 25), "minMoves,7|mode,2|timer,25");
  EXPECT_EQ(WriteInfo(std::nullopt, GameMode::Relax, 0), "mode,1|timer,0");
  EXPECT_EQ(WriteHints({{Type::Move, 0, 2, 3, 2, 1}, {Type::Roll, 1, 0, 0, 0, 0}}), "move:2,3,2,1|roll:1,0,0,0,0");
  EXPECT_EQ(WriteHints({}), "");
}

TEST(LevelFormat, StrictReaderTakesBackWhatWasWritten) {
  std::string error;
  const LevelGrid g = LevelGrid::FromRows({{4, 10, 9}, {0, 0, 18}});
  EXPECT_EQ(ReadGridStrict(WriteGrid(g), error), g);
  // One newline at the end of the text is accepted.
  EXPECT_EQ(ReadGridStrict(WriteGrid(g) + "\n", error), g);
  auto info = ReadInfoStrict("minMoves,5|mode,1|timer,10", error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->MinMoves, 5);
  EXPECT_EQ(info->GameMode, GameMode::Relax);
  EXPECT_EQ(info->TimerCountDown(), 10);
  std::vector<HintAction> h{{Type::Move, 0, 1, 2, 1, 0}, {Type::Roll, 2, 0, 0, 0, 0}};
  EXPECT_EQ(ReadHintsStrict(WriteHints(h), error), h);
}

// Each text breaks one rule, such as equal row lengths, no empty cells, no spaces or plus signs,
// exact case for names, or the right count of numbers: four for a move, five for a roll.
TEST(LevelFormat, StrictReaderRefusesMalformedContent) {
  const char* grids[] = {"1,2|3", "1,2|", "1,,2", "1,x", "1,2,", " 1,2", "+1,2"};
  for (const char* t : grids) {
    std::string error;
    EXPECT_FALSE(ReadGridStrict(t, error)) << t;
    // A refusal must also give a reason through the error text.
    EXPECT_FALSE(error.empty()) << t;
  }
  const char* infos[] = {"minMoves,5|mode,1", "minMoves,5|mode,1|timer,", "minMoves,5,1|mode,1|timer,10",
                         "minMoves,5|mode,1|timer,10|", "MINMOVES,5|mode,1|timer,10"};
  for (const char* t : infos) {
    std::string error;
    EXPECT_FALSE(ReadInfoStrict(t, error)) << t;
  }
  const char* hints[] = {"move:1,2,1", "roll:0,0,0,0", "Move:1,2,1,0", "move:1,2,1,0|", "|move:1,2,1,0"};
  for (const char* t : hints) {
    std::string error;
    EXPECT_FALSE(ReadHintsStrict(t, error)) << t;
  }
}

}  // namespace
