// The platform adapters that scenes place as components.
#include "platform/register_platform_components.h"

#include "engine/core/registry.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/ads/ads_manager.h"

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameCenterPluginManager>("GameCenterPluginManager");
  RegisterAdsManagerComponent(registry);
}
