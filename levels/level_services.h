// The platform services the settings holder and the pack catalogue call on. levels/ sits below
// platform/, so the platform layer hands them over at start-up (platform::InstallLevelServices);
// until then each call does nothing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "levels/game_theme.h"

// The analytics events of booking a level.
enum class LevelEvent { LevelComplete, FirstFinish, PackCompleted };

struct LevelServices {
  std::function<void()> hideBannerAd;
  std::function<void()> hapticPulse;
  // Opens the link that a configuration value names ("storePageUrl", "contactMailUrl").
  std::function<void(const std::string& setting)> openConfiguredLink;
  std::function<void(LevelEvent event, GameTheme theme, int pack, const std::map<std::string, int>& parameters)>
      logLevelEvent;

  static LevelServices& Installed();
};
