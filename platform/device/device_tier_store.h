// The stored device tier (kept by the settings holder) and the setting that may force it for tests.
#pragma once

#include <optional>

#include "levels/android_performance_quality.h"

namespace platform {

AndroidPerformanceQuality StoredDeviceTier();
void StoreDeviceTier(AndroidPerformanceQuality tier);  // not flushed
// "deviceTier" in the settings: "Low" or "High" chooses the tier at every start; anything else
// leaves it to the memory rule and the menu's frame-rate probe.
std::optional<AndroidPerformanceQuality> ForcedDeviceTier();
const char* TierName(AndroidPerformanceQuality tier);

}  // namespace platform
