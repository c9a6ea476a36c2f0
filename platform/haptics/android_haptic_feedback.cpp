// The haptic tick as a short, light rumble through the engine's controller hook.
#include "platform/haptics/android_haptic_feedback.h"

#include "engine/core/engine.h"

namespace {
constexpr int kVirtualKeyStrength = 350;  // a light tick, as a virtual key press feels
}

AndroidHapticFeedback::HapticFeedbackManager::HapticFeedbackManager() : HapticFeedbackConstantsKey(kVirtualKeyStrength) {
  ++managersMade;
}

bool AndroidHapticFeedback::HapticFeedbackManager::Execute() const {
  if (!engine::Engine::Exists()) return false;
  return engine::Engine::Get().device().Rumble(HapticFeedbackConstantsKey / 1000.0f, durationMilliseconds);
}

bool AndroidHapticFeedback::HapticFeedback() {
  if (!mHapticFeedbackManager) mHapticFeedbackManager = std::make_unique<HapticFeedbackManager>();
  const bool performed = mHapticFeedbackManager->Execute();
  engine::LogLine(performed ? "Haptic feedback: controller rumble" : "Haptic feedback (no game controller)");
  return performed;
}
