// Completion percentages of the turntable and the pack buttons.
#include "menus/menu_text.h"

#include <cmath>

namespace {

std::string Whole(float percent) {
  // A cast of NaN or of a huge value is undefined; neither may reach the screen.
  if (!std::isfinite(percent) || percent <= 0.0f) return "0%";
  if (percent >= 100.0f) percent = 100.0f;
  return std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace

std::string PercentText(float fraction) { return Whole(fraction * 100.0f); }

std::string PackPercentText(int won, int total) {
  if (total <= 0) return "0%";
  return Whole(static_cast<float>(won) / static_cast<float>(total) * 100.0f);
}
