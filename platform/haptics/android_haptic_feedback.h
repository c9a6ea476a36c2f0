// AndroidHapticFeedback: the one haptic tick that every vibration of the game ends in, here a short
// rumble on a connected game controller.
#pragma once

#include <memory>

class AndroidHapticFeedback {
 public:
  AndroidHapticFeedback() = delete;

  // Performs the tick on the game's view; false when the device did not (no controller).
  class HapticFeedbackManager {
   public:
    HapticFeedbackManager();
    bool Execute() const;
    int HapticFeedbackConstantsKey = 0;  // strength of the tick, in thousandths
    int durationMilliseconds = 40;
  };

  // Whether the device performed the feedback; the manager is made at the first pulse.
  static bool HapticFeedback();
  static const HapticFeedbackManager* Manager() { return mHapticFeedbackManager.get(); }
  static void ResetForTests() { mHapticFeedbackManager.reset(); managersMade = 0; }
  static inline int managersMade = 0;

 private:
  static inline std::unique_ptr<HapticFeedbackManager> mHapticFeedbackManager;
};
