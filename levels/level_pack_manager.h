// LevelPackManager: the process-wide catalogue of packs and levels, and the booking of won levels.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "levels/game_theme.h"
#include "levels/level_pack.h"

class LevelPackManager {
 public:
  // Built on first access (counting every pack's level resources); lives until the process ends.
  static LevelPackManager& Instance();
  // Tests: the next access builds a fresh catalogue.
  static void ResetForTests();

  // Only Instance() can make the key, so only it builds the catalogue.
  struct Key {
   private:
    friend class LevelPackManager;
    Key() = default;
  };
  explicit LevelPackManager(Key);
  LevelPackManager(const LevelPackManager&) = delete;
  LevelPackManager& operator=(const LevelPackManager&) = delete;

  int GetNumberOfPacks(GameTheme theme) const;
  // Null for a theme outside the catalogue or a pack number outside 1 to the theme's count.
  LevelPack* GetLevelPack(GameTheme theme, int pack);
  // Null when the pack is missing or the level number is outside the pack.
  Level* GetLevel(GameTheme theme, int pack, int level);
  bool AllPacksLocked(GameTheme theme);
  // Unlocks a locked pack of the catalogue (not flushed); false when it was open or is not a pack.
  bool UnlockPack(GameTheme theme, int packNumber);
  // Stars earned over stars possible, 0 to 1; 0 for a theme without levels.
  float GetThemeCompletionPercent(GameTheme theme);
  void GetPackCompletionStars(GameTheme theme, int pack, int& completedStars, int& totalStars);
  // Books a won level: highest playable level, stars, best moves and the analytics events.
  void UpdateLevelComplete(GameTheme theme, int pack, int level, int movesMade);

 private:
  static std::unique_ptr<LevelPackManager> instance;
  std::map<GameTheme, std::vector<LevelPack>> themePacks;
};
