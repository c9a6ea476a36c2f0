// The device tier under its stored key, read and written at every use.
#include "platform/device/device_tier_store.h"

#include "engine/core/engine.h"
#include "platform/config/app_settings.h"

namespace platform {

namespace {
constexpr const char* kTierKey = "APQused";
}

AndroidPerformanceQuality StoredDeviceTier() {
  return static_cast<AndroidPerformanceQuality>(engine::Engine::Get().prefs().GetInt(kTierKey, 0));
}

void StoreDeviceTier(AndroidPerformanceQuality tier) {
  engine::Engine::Get().prefs().SetInt(kTierKey, static_cast<int>(tier));
}

std::optional<AndroidPerformanceQuality> ForcedDeviceTier() {
  const std::string forced = AppSetting("deviceTier").value_or("");
  if (forced == "Low") return AndroidPerformanceQuality::Low;
  if (forced == "High") return AndroidPerformanceQuality::High;
  return std::nullopt;
}

const char* TierName(AndroidPerformanceQuality tier) {
  switch (tier) {
    case AndroidPerformanceQuality::Low: return "Low";
    case AndroidPerformanceQuality::High: return "High";
    default: return "Unknown";
  }
}

}  // namespace platform
