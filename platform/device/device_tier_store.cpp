// The device tier under its stored key, read and written at every use.
#include "platform/device/device_tier_store.h"

#include "engine/core/engine.h"
#include "levels/global_settings.h"
#include "platform/config/app_settings.h"

namespace platform {

// Hands the device tier to and from GlobalSettings and translates it from and to text.
// ForcedDeviceTier reads only the configuration and stores nothing; applying its answer is left to
// the caller.
AndroidPerformanceQuality StoredDeviceTier() { return GlobalSettings::AndroidPerformanceQuality(); }

void StoreDeviceTier(AndroidPerformanceQuality tier) { GlobalSettings::AndroidPerformanceQuality(tier); }

std::optional<AndroidPerformanceQuality> ForcedDeviceTier() {
  // A missing setting becomes empty text and matches neither name. Case counts: "low" forces
  // nothing.
  const std::string forced = AppSetting("deviceTier").value_or("");
  if (forced == "Low") return AndroidPerformanceQuality::Low;
  if (forced == "High") return AndroidPerformanceQuality::High;
  return std::nullopt;
}

const char* TierName(AndroidPerformanceQuality tier) {
  switch (tier) {
    case AndroidPerformanceQuality::Low: return "Low";
    case AndroidPerformanceQuality::High: return "High";
    // Also covers a number that is no tier, such as 3.
    default: return "Unknown";
  }
}

}  // namespace platform
