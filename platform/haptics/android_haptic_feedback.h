// AndroidHapticFeedback: the one haptic tick that every vibration of the game ends in.
#pragma once

class AndroidHapticFeedback {
 public:
  AndroidHapticFeedback() = delete;
  // Whether the device performed the feedback.
  static bool HapticFeedback();
};
