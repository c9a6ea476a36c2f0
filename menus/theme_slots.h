// One scene object per theme (Normal, Car, Ice, Temple, Multi) and the rule that shows one of them.
#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

template <class T>
using ThemeSlots = std::array<const T*, 5>;

// The slot of a theme; null for a value outside the five themes.
template <class T>
const T* SlotOf(const ThemeSlots<T>& slots, GameTheme theme) {
  const int n = static_cast<int>(theme);
  return n >= 1 && n <= 5 ? slots[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Hides all ten backgrounds, then shows the theme's one from the locked or the open set.
inline void ShowOneBackground(const ThemeSlots<engine::Ref<engine::GameObject>>& unlocked,
                              const ThemeSlots<engine::Ref<engine::GameObject>>& locked, GameTheme theme,
                              bool isLocked) {
  for (const auto* set : {&unlocked, &locked})
    for (const auto* slot : *set)
      if (engine::GameObject* o = slot->get()) o->SetActive(false);
  if (const auto* slot = SlotOf(isLocked ? locked : unlocked, theme))
    if (engine::GameObject* o = slot->get()) o->SetActive(true);
}
