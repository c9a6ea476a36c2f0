// Level: one level of the catalogue; its stars and best moves live in the store.
#pragma once

#include "levels/game_theme.h"

class Level {
 public:
  Level(::GameTheme theme, int packNumber, int levelNumber)
      : LevelNumber(levelNumber), PackNumber(packNumber), GameTheme(theme) {}

  int LevelNumber;
  int PackNumber;
  ::GameTheme GameTheme;

  // Properties over the store: X() reads, X(value) writes without flushing.
  int Stars() const;  // best rating 0 to 3
  void Stars(int stars);
  int BestMoves() const;  // fewest moves of a win; 0 before the first win
  void BestMoves(int moves);
};
