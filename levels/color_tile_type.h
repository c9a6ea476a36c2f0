// ColorTileType: colour of start tiles, finish tiles and cars; on portals it tells the two pairs apart.
#pragma once

enum class ColorTileType : int {
  Normal = 0,  // also portal pair 1; any other value is pair 2
  Red = 1,
  Blue = 2,
  Yellow = 3,
};
