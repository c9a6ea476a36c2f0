// The platform adapters that scenes place as components.
#include "platform/register_platform_components.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/device/android_device_performance.h"
#include "platform/device/android_quality_applicator.h"
#include "platform/device/iphone_x_quib_tag.h"
#include "platform/level_services_install.h"

// Installs the level services first, then enters each adapter class in the component registry
// under a name equal to its class name. For the classes that have them, the Field calls pair a
// name with a member pointer, which lets the registry reach that member by name. The names are
// plain strings that the compiler does not check against the members, so renaming a member leaves
// its string unchanged.
void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
  platform::InstallLevelServices();
  registry.Register<GameCenterPluginManager>("GameCenterPluginManager");
  registry.Register<AndroidDevicePerformance>("AndroidDevicePerformance");
  using A = AndroidQualityApplicator;
  // Each Field call in the chain belongs to the class registered at its head, so a new member of
  // this class goes inside this chain, before the semicolon.
  registry.Register<A>("AndroidQualityApplicator")
      .Field("cameraMenuScene", &A::cameraMenuScene)
      .Field("cameraGameScene", &A::cameraGameScene)
      .Field("normalTileBox", &A::normalTileBox)
      .Field("normalTiles", &A::normalTiles)
      .Field("normalTilesSwitch", &A::normalTilesSwitch)
      .Field("carTileBox", &A::carTileBox)
      .Field("carTiles", &A::carTiles)
      .Field("carTilesSwitch", &A::carTilesSwitch)
      .Field("iceTileBox", &A::iceTileBox)
      .Field("iceTileTiles", &A::iceTileTiles)
      .Field("iceTilesSwitch", &A::iceTilesSwitch)
      .Field("templeTileBox", &A::templeTileBox)
      .Field("templeTiles", &A::templeTiles)
      .Field("templeTilesSwitch", &A::templeTilesSwitch)
      .Field("templeLights", &A::templeLights)
      .Field("multiTileBox", &A::multiTileBox)
      .Field("multiTiles", &A::multiTiles)
      .Field("multiTilesSwitch", &A::multiTilesSwitch);
  registry.Register<iPhoneXQuibTag>("iPhoneXQuibTag").Field("quibTag", &iPhoneXQuibTag::quibTag);
  // The adverts manager is entered through its own function, so its fields are not listed here.
  RegisterAdsManagerComponent(registry);
}
