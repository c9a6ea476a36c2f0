// ThemeManager: each theme's title and subtitle, as English term keys the screens localise.
#pragma once

#include <memory>
#include <string>

#include "levels/game_theme.h"

class ThemeManager {
 public:
  // Created on first access; lives until the process ends.
  static ThemeManager& Instance();
  // Tests: the next access creates a fresh instance.
  static void ResetForTests();

  // Only Instance() can make the key, so only it creates the object.
  struct Key {
   private:
    friend class ThemeManager;
    Key() = default;
  };
  explicit ThemeManager(Key) {}
  ThemeManager(const ThemeManager&) = delete;
  ThemeManager& operator=(const ThemeManager&) = delete;

  std::string GetTitle(GameTheme theme) const;
  std::string GetDescription(GameTheme theme) const;

 private:
  static std::unique_ptr<ThemeManager> instance;
};
