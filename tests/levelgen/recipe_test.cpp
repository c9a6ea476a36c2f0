// Pack recipes: a curve from first to last, introductions, and cycle steps that bend the curve.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/levelgen/recipe.h"

namespace {

using levelgen::ReadRecipes;

// Wraps one pack in a full recipe file, so each test spells out only the pack it is about. The
// list of packs goes through json::array because plain braces around a single value can be taken
// as that value instead of a list of one.
nlohmann::json File(const nlohmann::json& pack) {
  return {{"settings",
           {{"secondsPerMove", 1.5}, {"tileSizeAtLeast", 2.5}, {"timerLeast", 8}, {"timerSlackSeconds", 3},
            {"stateCap", 1000}, {"layoutsPerLevel", 1}, {"scramblesPerLayout", 1}, {"teachingMaxMoves", 3},
            {"scrambleSlack", 2}}},
          {"packs", nlohmann::json::array({pack})}};
}

TEST(Recipe, ACycleStepBendsTheCurveOfItsOwnLevels) {
  nlohmann::json pack = {{"theme", 1},
                         {"pack", 6},
                         {"title", "T"},
                         {"subtitle", "S"},
                         {"seed", 7},
                         {"first", {{"moves", {10, 12}}, {"span", 2}}},
                         {"last", {{"moves", {20, 24}}, {"span", 6}}},
                         {"cycle", nlohmann::json::array({{{"toggles", 1}, {"last", {{"moves", {14, 16}}}}},
                                                          {{"balls", 2}}})},
                         {"levels", {{"1", {{"moves", {1, 2}}, {"teaching", 1}}}}}};
  // The second argument is the number of levels: the pack names only level 1, yet five come back.
  auto r = ReadRecipes(File(pack), 5);
  const auto& levels = r.packs.at(0).levels;
  ASSERT_EQ(levels.size(), 5u);
  EXPECT_TRUE(levels[0].teaching);
  // Level 1's own entry wins over the curve, whose high end would be 12 here.
  EXPECT_EQ(levels[0].movesHi, 2);
  // Level 5 ends the curve: the toggle step's own last, the pack's last span.
  EXPECT_EQ(levels[4].toggles, 1);
  EXPECT_EQ(levels[4].movesLo, 14);
  EXPECT_EQ(levels[4].movesHi, 16);
  // The toggle step's last gives moves but no span, so the span still ends at the pack's 6.
  EXPECT_EQ(levels[4].span, 6);
  // Level 4 is a two-ball step on the pack's own curve, three quarters along.
  EXPECT_EQ(levels[3].balls, 2);
  EXPECT_EQ(levels[3].toggles, 0);
  // Level 4 of 5 lies at 3/4: 10 + 0.75 * 10 = 17.5 comes out as 18, and 12 + 0.75 * 12 = 21.
  EXPECT_EQ(levels[3].movesLo, 18);
  EXPECT_EQ(levels[3].movesHi, 21);
  EXPECT_EQ(r.settings.scrambleSlack, 2);
}

TEST(Recipe, AGivenBoardIsReadStrictlyAndKeepsItsPlace) {
  nlohmann::json pack = {{"theme", 1}, {"pack", 1}, {"title", "T"}, {"subtitle", "S"}, {"seed", 7},
                         {"levels", {{"2", {{"board", "4,0,9|0,10,0"}, {"moves", {1, 1}}}}}}};
  auto r = ReadRecipes(File(pack), 3);
  const auto& levels = r.packs.at(0).levels;
  // A level without a board has an empty grid and is not pinned. The key "2" counts from one, so
  // its board lands at index 1.
  EXPECT_EQ(levels[0].board.rows(), 0);
  EXPECT_FALSE(levels[0].Pinned());
  EXPECT_EQ(levels[1].board, LevelGrid::FromRows({{4, 0, 9}, {0, 10, 0}}));
  EXPECT_TRUE(levels[1].Pinned());
  // One cell that is not a number refuses the whole read; it is not taken as an empty cell.
  pack["levels"]["2"]["board"] = "4,0,9|0,x,0";
  EXPECT_THROW(ReadRecipes(File(pack), 3), std::runtime_error);
}

}  // namespace
