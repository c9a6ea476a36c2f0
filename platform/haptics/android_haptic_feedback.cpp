// Haptics on a machine without haptic hardware: the tick is logged and reported as not performed.
#include "platform/haptics/android_haptic_feedback.h"

#include "engine/core/log.h"

bool AndroidHapticFeedback::HapticFeedback() {
  engine::LogLine("Haptic feedback (no haptic device)");
  return false;
}
