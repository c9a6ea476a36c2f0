// Colours of plain grid codes.
#include "board/board_rules.h"

namespace rules {

ColorTileType CodeColour(TileType t) {
  int c = static_cast<int>(t);
  if (c >= 27 && c <= 50) {
    int group = ((c - 27) % 12) / 4;  // starts 27-38 and finishes 39-50 run Red, Blue, Yellow
    return static_cast<ColorTileType>(group + 1);
  }
  if (PortalPair(t) == 2) return ColorTileType::Red;
  return ColorTileType::Normal;
}

}  // namespace rules
