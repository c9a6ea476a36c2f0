// What finishing a pack opens besides the next pack of its theme, and where the menu reopens.
#pragma once

#include <optional>

#include "levels/game_theme.h"

struct PackRef {
  GameTheme theme = GameTheme::None;
  int pack = 0;
  bool operator==(const PackRef&) const = default;
};

struct PackCompleteUnlock {
  std::optional<PackRef> alsoUnlocks;  // a pack of another theme
  GameTheme currentTheme;              // the theme the menu reopens on
  bool reopenOnTurntable = false;      // false: the theme's pack list
  bool operator==(const PackCompleteUnlock&) const = default;
};

// The cross-theme step after finishing (theme, pack).
PackCompleteUnlock CrossThemeUnlockFor(GameTheme theme, int pack);
