// DialogSetType: the tutorial and offer cards.
#pragma once

#include <cstdint>

// Gives each card a fixed 32-bit number, with 0 for no card; keep existing numbers when adding
// one.
enum class DialogSetType : std::int32_t {
  None = 0,
  MovingLevel = 1,
  Spring = 2,
  Temple = 3,
  SwitchesAndToggles = 4,
  Ice = 5,
  Car = 6,
  TryMultiBall = 7,
  TryPyramid = 8,
  MultiBall = 9,
  HintLevel = 10,
  FastForward = 11,
  FastForwardClassic = 12,
  FastForwardTemple = 13,
  HowToPlay = 14,
};
