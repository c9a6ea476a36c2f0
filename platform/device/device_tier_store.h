// The stored device tier (kept by the settings holder) and the setting that may force it for tests.
#pragma once

#include <optional>

#include "levels/android_performance_quality.h"

namespace platform {

AndroidPerformanceQuality StoredDeviceTier();
void StoreDeviceTier(AndroidPerformanceQuality tier);  // not flushed
// "deviceTier" in the settings: "Low" or "High" forces the tier; anything else measures.
std::optional<AndroidPerformanceQuality> ForcedDeviceTier();
const char* TierName(AndroidPerformanceQuality tier);

}  // namespace platform
