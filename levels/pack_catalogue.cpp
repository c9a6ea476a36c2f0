// The 22 packs of the game.
#include "levels/pack_catalogue.h"

// Supplies the fixed table from which LevelPackManager builds its packs. A row gives the theme,
// pack number, title, description, keys needed to unlock and the level numbers that carry a key.
// Within a theme the rows must run 1, 2, 3 without gaps, because the manager appends them in this
// order and later finds a pack by its position.
std::span<const PackEntry> PackCatalogue() {
  using T = GameTheme;
  // Static because the returned span only points at the rows; a plain local would be gone when the
  // caller reads them. It is built on the first call and kept. Reading the second row: RANGE needs
  // 9 keys and carries 9 itself, on levels 4 to 37.
  static const std::vector<PackEntry> packs = {
      {T::Normal, 1, "ORIGIN", "RELAX", 0, {15, 21, 32, 38}},
      {T::Normal, 2, "RANGE", "LARGE GRID CHALLENGE", 9, {4, 6, 12, 14, 20, 23, 25, 32, 37}},
      {T::Normal, 3, "MULTI-BALL", "SOLVE MULTIPLE PATHS", 12, {7, 14, 23, 25, 32, 37}},
      {T::Normal, 4, "MOTION", "MOVING BALLS", 15, {7, 14, 23, 25, 32, 37}},
      {T::Normal, 5, "SPRING", "CHANGE DIRECTION", 18, {3, 5, 12, 15, 17, 24, 26, 32, 38}},
      {T::Normal, 6, "MODIFY", "CHANGE TRACKS", 24, {4, 6, 12, 15, 23, 27, 32, 33, 37}},
      {T::Car, 1, "COMMUTE", "DON'T CRASH", 9, {2, 4, 15, 18, 20, 26, 36}},
      {T::Car, 2, "TRAFFIC", "MULTI CAR MADNESS", 12, {3, 9, 15, 18, 24, 27, 33, 36, 40}},
      {T::Car, 3, "ROADWORKS", "ROAD BLOCKS APLENTY", 16, {4, 8, 13, 20, 23, 28, 30, 36, 39}},
      {T::Car, 4, "METROPOLIS", "A BIT OF EVERYTHING", 24, {5, 11, 18, 23, 26, 32, 35, 37, 40}},
      {T::Ice, 1, "ICEBERG", "SLIDE TO YOUR GOAL", 12, {5, 12, 18, 24, 31, 38}},
      {T::Ice, 2, "GLACIER", "MOVING SNOWBALLS", 15, {3, 8, 11, 17, 20, 25, 32, 34, 40}},
      {T::Ice, 3, "FROSTY", "COLD CONTRAPTIONS", 18, {3, 9, 15, 18, 24, 27, 33, 36, 39}},
      {T::Ice, 4, "AVALANCHE", "BIG FREEZE", 25, {4, 6, 12, 14, 20, 23, 25, 32, 37}},
      {T::Temple, 1, "LUXOR", "PORTING PYRAMID FUN", 9, {7, 14, 23, 29, 36, 38}},
      {T::Temple, 2, "OSIRIS", "MECHANICAL MACHINATIONS", 12, {4, 8, 12, 18, 22, 27, 32, 36, 40}},
      {T::Temple, 3, "ANUBIS", "HOT SPRINGS", 15, {6, 12, 15, 17, 24, 26, 32, 34, 40}},
      {T::Temple, 4, "THOTH", "DOUBLE TELEPORTING", 22, {7, 9, 16, 22, 28, 30, 36, 38, 40}},
      {T::Multi, 1, "GUMBALLS", "GUIDE ALL THE BALLS", 9, {4, 9, 11, 15, 19, 22, 26, 30, 35, 38}},
      {T::Multi, 2, "JAWBREAKER", "MULTI-MOVING-MAYHEM", 12, {7, 14, 17, 20, 23, 26, 30, 33, 38}},
      {T::Multi, 3, "CANDY BAR", "WIDE OPEN SPACES", 15, {6, 12, 14, 20, 25, 31, 33, 36, 38}},
      {T::Multi, 4, "SUGAR RUSH", "TRIPLE THREAT", 21, {5, 11, 17, 24, 26, 32, 34, 37, 40}},
  };
  // Converts to a span without copying, so every caller sees the same read-only rows.
  return packs;
}
