// The platform's side of the levels layer's services: what each one calls, and the analytics
// event names of each theme.
#include "platform/level_services_install.h"

#include "levels/level_services.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/config/app_settings.h"
#include "platform/device/url_opener.h"
#include "platform/haptics/android_haptic_feedback.h"

namespace platform {
namespace {

// The event family of a level event in a theme; null outside the catalogue's themes.
const AnalyticsEvent* EventFamily(LevelEvent event, GameTheme theme) {
  using A = AnalyticsManager;
  // One row of the table: the first switch picks the row by theme, the second the column by event.
  // Ice with FirstFinish gives completeFirstLevelIce.
  struct Names {
    const AnalyticsEvent* levelComplete;
    const AnalyticsEvent* firstFinish;
    const AnalyticsEvent* packCompleted;
  };
  // The pointers lead to static members of AnalyticsManager, so the result stays valid after this
  // function returns.
  Names names{nullptr, nullptr, nullptr};
  switch (theme) {
    case GameTheme::Normal: names = {&A::completeLevelClassic, &A::completeFirstLevelClassic, &A::completedLevelPackClassic}; break;
    case GameTheme::Car: names = {&A::completeLevelCars, &A::completeFirstLevelCars, &A::completedLevelPackCars}; break;
    case GameTheme::Ice: names = {&A::completeLevelIce, &A::completeFirstLevelIce, &A::completedLevelPackIce}; break;
    case GameTheme::Temple: names = {&A::completeLevelTemple, &A::completeFirstLevelTemple, &A::completedLevelPackTemple}; break;
    case GameTheme::Multi: names = {&A::completeLevelMulti, &A::completeFirstLevelMulti, &A::completedLevelPackMulti}; break;
    default: return nullptr;
  }
  switch (event) {
    case LevelEvent::LevelComplete: return names.levelComplete;
    case LevelEvent::FirstFinish: return names.firstFinish;
    case LevelEvent::PackCompleted: return names.packCompleted;
  }
  // Reached only by an event value without a case above; the caller treats null as nothing to log.
  return nullptr;
}

}  // namespace

// Assigns each handler in the shared LevelServices object, so a second call merely sets the same
// ones again. The lambdas capture nothing and therefore depend on no object's lifetime.
void InstallLevelServices() {
  LevelServices& services = LevelServices::Installed();
  services.hideBannerAd = [] { AdsManager::HideBannerAd(); };
  services.hapticPulse = [] { AndroidHapticFeedback::HapticFeedback(); };
  // The argument is the name of a setting, not a link. When the setting is missing nothing opens,
  // and OpenURL still applies its own scheme check to the configured text.
  services.openConfiguredLink = [](const std::string& setting) {
    if (auto url = AppSetting(setting)) OpenURL(*url);
  };
  services.logLevelEvent = [](LevelEvent event, GameTheme theme, int pack, const std::map<std::string, int>& parameters) {
    if (const AnalyticsEvent* family = EventFamily(event, theme))
      AnalyticsManager::LogEvent(family->ForPack(pack), parameters);
  };
}

}  // namespace platform
