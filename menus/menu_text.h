// Completion percentages as the menu writes them: the whole part of the percentage and "%".
#pragma once

#include <string>

// fraction 0..1; a value that is not a number or is negative shows 0%.
std::string PercentText(float fraction);
// Stars won of stars possible; a pack without levels (no stars possible) shows 0%.
std::string PackPercentText(int won, int total);
