// The cross-theme steps of pack completion.
#include "play/pack_complete_unlocks.h"

// Checks the finished pack against a fixed chain across themes: Normal 3 opens Temple 1, Temple 1
// opens Normal 4, and Normal 4 opens Car 1.
PackCompleteUnlock CrossThemeUnlockFor(GameTheme theme, int pack) {
  using T = GameTheme;
  const PackRef done{theme, pack};
  if (done == PackRef{T::Normal, 3}) return {PackRef{T::Temple, 1}, T::Temple, false};
  if (done == PackRef{T::Temple, 1}) return {PackRef{T::Normal, 4}, T::Normal, false};
  if (done == PackRef{T::Normal, 4}) return {PackRef{T::Car, 1}, T::Car, false};
  // Car 1 ends the chain: nothing more opens, and the menu returns to the turntable instead of a
  // pack list.
  if (done == PackRef{T::Car, 1}) return {std::nullopt, T::Car, true};
  return {std::nullopt, theme, false};
}
