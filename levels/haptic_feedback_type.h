// HapticFeedbackType: the kind of pulse a caller asks for; every kind gives the same tick.
#pragma once

enum class HapticFeedbackType : int {
  SelectionChange = 0,
  ImpactLight = 1,
  ImpactMedium = 2,
  ImpactHeavy = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  None = 7,
};
