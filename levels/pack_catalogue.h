// The fixed catalogue: every pack of every theme with its title, subtitle, price and key levels.
#pragma once

#include <span>
#include <vector>

#include "levels/game_theme.h"

struct PackEntry {
  GameTheme theme;
  int pack;
  const char* title;
  const char* description;
  int keysToUnlock;
  std::vector<int> keyLevels;
};

// Themes in the order Normal, Car, Ice, Temple, Multi; packs in number order within each.
std::span<const PackEntry> PackCatalogue();
