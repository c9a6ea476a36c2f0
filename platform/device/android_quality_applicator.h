// AndroidQualityApplicator: cheaper rendering on Low devices when its scene starts (no
// multisampling on the scene cameras; once per process no shadows and the plain diffuse shader on
// the tile and light materials).
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class AndroidQualityApplicator : public engine::Component {
 public:
  static inline bool qualitySettingsSet = false;
  static inline bool materialShadersSet = false;

  // Set in the scene; each may be absent.
  engine::Ref<engine::Camera> cameraMenuScene, cameraGameScene;
  std::shared_ptr<engine::Material> normalTileBox, normalTiles, normalTilesSwitch, carTileBox, carTiles,
      carTilesSwitch, iceTileBox, iceTileTiles, iceTilesSwitch, templeTileBox, templeTiles, templeTilesSwitch,
      templeLights, multiTileBox, multiTiles, multiTilesSwitch;

  void Start() override;
  void DisableAntiAliasingScripts();
  void ApplyQualitySettings();
  void ApplyMaterialShaders();

  static void ResetForTests() { qualitySettingsSet = materialShadersSet = false; }

 private:
  std::string shaderDiffuse;
};
