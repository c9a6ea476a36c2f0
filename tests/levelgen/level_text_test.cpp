// The level text forms: what the writers produce and what the strict readers refuse.
#include <gtest/gtest.h>

#include "tools/levelgen/level_text.h"

namespace {

using namespace leveltext;

TEST(LevelText, WritersProduceTheGameFormats) {
  EXPECT_EQ(WriteGrid({{1, 2}, {3, 4}}), "1,2|3,4");
  // The info fields are target moves, mode and timer, in that order.
  EXPECT_EQ(WriteInfo({7, 2, 25}), "minMoves,7|mode,2|timer,25");
  // A move writes from x, from y, to x, to y and leaves out the ball field. A roll puts its ball
  // number first and pads with zeros, so both kinds share one struct but differ in length.
  EXPECT_EQ(WriteHints({{StepType::Move, 2, 3, 0, 2, 1}, {StepType::Roll, 0, 0, 1, 0, 0}}),
            "move:2,3,2,1|roll:1,0,0,0,0");
  EXPECT_EQ(WriteHints({}), "");
}

TEST(LevelText, ReadersTakeBackWhatWasWritten) {
  std::string error;
  Grid g{{4, 10, 9}, {0, 0, 18}};
  EXPECT_EQ(ReadGrid(WriteGrid(g), error), g);
  auto info = ReadInfo("minMoves,5|mode,1|timer,10", error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->minMoves, 5);
  EXPECT_EQ(info->mode, 1);
  std::vector<HintStep> h{{StepType::Move, 1, 2, 0, 1, 0}, {StepType::Roll, 0, 0, 2, 0, 0}};
  EXPECT_EQ(ReadHints(WriteHints(h), error), h);
}

TEST(LevelText, ReadersRefuseMalformedContent) {
  // The cases are rows of unequal length, an empty last row, an empty cell, a cell that is no
  // number and a trailing comma.
  const char* grids[] = {"1,2|3", "1,2|", "1,,2", "1,x", "1,2,"};
  for (const char* t : grids) {
    std::string error;
    EXPECT_FALSE(ReadGrid(t, error)) << t;
    EXPECT_FALSE(error.empty()) << t;
  }
  const char* infos[] = {"minMoves,5|mode,1", "minMoves,5|mode,1|timer,", "minMoves,5,1|mode,1|timer,10",
                         "minMoves,5|mode,1|timer,10|"};
  for (const char* t : infos) {
    std::string error;
    EXPECT_FALSE(ReadInfo(t, error)) << t;
  }
  // A move needs four numbers and a roll five, the keyword is case sensitive, and a bar at either
  // end counts as an empty step.
  const char* hints[] = {"move:1,2,1", "roll:0,0,0,0", "Move:1,2,1,0", "move:1,2,1,0|", "|move:1,2,1,0"};
  for (const char* t : hints) {
    std::string error;
    EXPECT_FALSE(ReadHints(t, error)) << t;
  }
}

}  // namespace
