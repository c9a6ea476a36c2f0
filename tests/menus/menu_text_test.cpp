// Completion percentages: the whole part of the percentage, and 0% where there is nothing to win.
#include "menus/menu_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MenuText, PercentagesAreTruncatedAndNeverUndefined) {
  struct Case {
    float fraction;
    const char* shown;
  } cases[] = {{0.0f, "0%"},     {0.379f, "37%"}, {0.999f, "99%"}, {1.0f, "100%"},
               {std::nanf(""), "0%"}, {-0.5f, "0%"},  {std::numeric_limits<float>::infinity(), "0%"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.fraction), c.shown) << c.fraction;
}

TEST(MenuText, APackWithoutLevelsShowsNoPercentage) {
  EXPECT_EQ(PackPercentText(10, 36), "27%");
  EXPECT_EQ(PackPercentText(1, 45), "2%");
  EXPECT_EQ(PackPercentText(36, 36), "100%");
  EXPECT_EQ(PackPercentText(0, 0), "0%");
}
