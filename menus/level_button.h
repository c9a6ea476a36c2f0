// LevelButton: one slot of the level grid: its number, stars, padlock, key badge and background.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class TextMesh;
}

class LevelButton : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::TextMesh> levelText, levelTextHighlight;
  engine::Ref<engine::GameObject> star1, star2, star3, starInactive1, starInactive2, starInactive3;
  engine::Ref<engine::GameObject> unlockedClassicBackground, unlockedCarBackground, unlockedIceBackground,
      unlockedTempleBackground, unlockedMultiBackground;
  engine::Ref<engine::GameObject> lockedClassicBackground, lockedCarBackground, lockedIceBackground,
      lockedTempleBackground, lockedMultiBackground;
  engine::Ref<engine::GameObject> lockObject, keyObject;

  bool isLocked = false;

  void SetStarRating(int rating);
  void SetLockedState(bool locked);
  void SetTheme(GameTheme theme);
  void SetKeyIcon(bool on);
  bool IsLocked() const { return isLocked; }
  // The open background of a theme (null outside the five themes).
  engine::GameObject* UnlockedBackground(GameTheme theme) const;
};
