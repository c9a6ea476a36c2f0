// Fuzzes the game's configuration files: the settings (every reader of config/settings.json) and
// the advert network's settings. The first byte chooses which file the rest is.
#include "platform/ads/ad_network_config.h"
#include "platform/config/app_settings.h"
#include "platform/device/device_memory.h"
#include "tests/fuzz/fuzz_data_dir.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataEngine();
  if (size == 0) return 0;
  const std::string text = fuzz::Text(data + 1, size - 1);
  if (data[0] & 1) {
    std::string error;
    if (auto c = ParseAdNetworkConfig(text, error)) {
      if (!(c->advertSeconds > 0.0f) || c->rewardedVideo.fillRate < 0.0f || c->rewardedVideo.fillRate > 1.0f)
        __builtin_trap();
    } else if (error.empty()) {
      __builtin_trap();  // refused without a reason
    }
    return 0;
  }
  fuzz::WriteFile(fuzz::FoldersOnce().assets / "config" / "settings.json", text);
  (void)platform::AppSetting("storePageUrl");
  (void)platform::AppSettingIn("achievements", "ClassicPack1Complete");
  (void)platform::AppSettingNumber("graphicsMemoryMB");
  (void)platform::GraphicsMemoryMB();
  return 0;
}
