// LevelPack: one pack of the catalogue, with its levels and its stored progress.
#pragma once

#include <string>
#include <vector>

#include "levels/game_theme.h"
#include "levels/level.h"

class LevelPack {
 public:
  LevelPack(::GameTheme theme, int packNumber) : PackNumber(packNumber), GameTheme(theme) {}

  int PackNumber;
  std::string PackTitle;        // term key
  std::string PackDescription;  // term key
  ::GameTheme GameTheme;
  int KeysToUnlock = 0;
  std::vector<int> PackKeys;  // level numbers that carry a collectable key
  std::vector<Level> Levels;  // levels 1 to n

  // The level with that number, or null outside 1 to n.
  Level* GetLevel(int level);
  const Level* GetLevel(int level) const;
  // The level carries a key that has not been collected yet.
  bool CheckLevelHasKey(int level) const;

  // Properties over the store: X() reads, X(value) writes without flushing.
  int CurrentLevel() const;  // levels 1 to this are open
  void CurrentLevel(int level);
  bool IsLocked() const;  // absent reads locked
  void IsLocked(bool locked);

  int TotalStars() const { return 3 * MaxLevels(); }
  int CompletedStars() const;
  int MaxLevels() const { return static_cast<int>(Levels.size()); }
};
