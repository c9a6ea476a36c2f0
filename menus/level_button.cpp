// A level slot's stars, lock, key badge and per-theme background.
#include "menus/level_button.h"

#include "menus/theme_slots.h"

namespace {

// Switches the scene objects of a level slot on and off, skipping references that are not set. The
// calls depend on one another: SetStarRating ignores the lock, so for a locked slot SetLockedState
// must follow it to hide the stars, and SetTheme reads isLocked, so it comes after both. Unlocking
// does not bring stars back; that takes another SetStarRating.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void LevelButton::SetStarRating(int rating) {
  // Each star and its inactive twin get opposite states: a rating of 2 shows star1, star2 and
  // starInactive3. Ratings outside 1 to 3 show the three inactive ones.
  Show(star1, rating >= 1 && rating <= 3);
  Show(star2, rating >= 2 && rating <= 3);
  Show(star3, rating == 3);
  Show(starInactive1, !(rating >= 1 && rating <= 3));
  Show(starInactive2, !(rating >= 2 && rating <= 3));
  Show(starInactive3, rating != 3);
}

void LevelButton::SetLockedState(bool locked) {
  isLocked = locked;
  Show(lockObject, locked);
  if (!locked) return;
  for (const auto* s : {&star1, &star2, &star3, &starInactive1, &starInactive2, &starInactive3}) Show(*s, false);
}

void LevelButton::SetTheme(GameTheme theme) {
  // Both lists name the themes in the same order, and a new theme needs its slot at the same place
  // in each.
  ShowOneBackground({&unlockedClassicBackground, &unlockedCarBackground, &unlockedIceBackground,
                     &unlockedTempleBackground, &unlockedMultiBackground},
                    {&lockedClassicBackground, &lockedCarBackground, &lockedIceBackground, &lockedTempleBackground,
                     &lockedMultiBackground},
                    theme, isLocked);
}

void LevelButton::SetKeyIcon(bool on) { Show(keyObject, on); }

engine::GameObject* LevelButton::UnlockedBackground(GameTheme theme) const {
  const ThemeSlots<engine::Ref<engine::GameObject>> open{&unlockedClassicBackground, &unlockedCarBackground,
                                                         &unlockedIceBackground, &unlockedTempleBackground,
                                                         &unlockedMultiBackground};
  const auto* slot = SlotOf(open, theme);
  return slot ? slot->get() : nullptr;
}
