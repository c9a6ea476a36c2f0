// Low tier: the engine's multisampling, shadow and shader switches.
#include "platform/device/android_quality_applicator.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "platform/device/device_tier_store.h"

namespace {
// Cuts rendering cost on Low devices when the component starts. The camera step runs at each
// Start, because every instance has its own cameras; the shadow and shader steps share static
// flags and run once per process. The tier should be stored before Start: while it is Unknown,
// those two steps leave their flags unset for a later Start.
bool Low() { return platform::StoredDeviceTier() == AndroidPerformanceQuality::Low; }
}  // namespace

void AndroidQualityApplicator::Start() {
  DisableAntiAliasingScripts();
  ApplyQualitySettings();
  ApplyMaterialShaders();
}

void AndroidQualityApplicator::DisableAntiAliasingScripts() {
  if (!Low()) return;
  for (engine::Camera* camera : {cameraMenuScene.get(), cameraGameScene.get()})
    if (camera) camera->allowMSAA = false;
}

void AndroidQualityApplicator::ApplyQualitySettings() {
  if (qualitySettingsSet || platform::StoredDeviceTier() == AndroidPerformanceQuality::Unknown) return;
  // Set on High too, so a tier lowered later in the same process leaves the shadows as they are.
  qualitySettingsSet = true;
  if (Low()) engine::Rendering::SetShadowsEnabled(false);
}

void AndroidQualityApplicator::ApplyMaterialShaders() {
  if (materialShadersSet || platform::StoredDeviceTier() == AndroidPerformanceQuality::Unknown) return;
  // Marked before the Low check, so a High device also counts as done.
  materialShadersSet = true;
  if (!Low()) return;
  shaderDiffuse = "Diffuse";
  // This step saves nothing here: the tile materials already use "Diffuse", and our renderer lights
  // "Standard" exactly as it lights "Diffuse", so the switch changes no pixel and no cost. The Low
  // tier's real savings are the shadows and the multisampling above.
  // Shared materials: the change holds for the rest of the process.
  for (const auto& m : {normalTileBox, normalTiles, normalTilesSwitch, carTileBox, carTiles, carTilesSwitch,
                        iceTileBox, iceTileTiles, iceTilesSwitch, templeTileBox, templeTiles, templeTilesSwitch,
                        templeLights, multiTileBox, multiTiles, multiTilesSwitch})
    if (m) m->shader = shaderDiffuse;
}
