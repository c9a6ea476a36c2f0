// What a device's tier does to the shipped scenes: on the low tier no multisampling, no shadows and
// nothing drawn with the costly lit shader; on the high tier all of them kept.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "platform/device/android_quality_applicator.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

// Every shader the scene's renderers draw with.
std::set<std::string> ShadersInUse(engine::Scene& scene) {
  std::set<std::string> out;
  for (engine::Renderer* r : scene.FindObjectsOfType<engine::Renderer>())
    if (r->sharedMaterial()) out.insert(r->sharedMaterial()->shader);
  return out;
}

TEST(DeviceTierScenes, TheLowTierDrawsTheShippedScenesWithoutMultisamplingShadowsOrTheLitShader) {
  const struct {
    const char* scene;
    int theme;
  } cases[] = {{"SceneMenu", 1}, {"SceneGame", 1}, {"SceneGame", 2}, {"SceneGame", 3},
               {"SceneGame", 4}, {"SceneGame", 5}, {"SceneMysteryBox", 1}};
  for (const auto& c : cases)
    for (auto tier : {AndroidPerformanceQuality::Low, AndroidPerformanceQuality::High}) {
      const bool low = tier == AndroidPerformanceQuality::Low;
      const std::string what = std::string(c.scene) + " theme " + std::to_string(c.theme) + (low ? " low" : " high");
      TempDir d;
      GameScene g(d.str());
      AndroidQualityApplicator::ResetForTests();
      engine::Rendering::SetShadowsEnabled(true);
      GlobalSettings::AndroidPerformanceQuality(tier);
      if (std::string(c.scene) == "SceneGame") {
        g.Start(c.theme, 1, 3);
      } else {
        g.eng().LoadSceneNow(c.scene);
        g.Frame();
      }
      g.Step(2);
      engine::Scene& scene = *g.eng().activeScene();
      EXPECT_EQ(scene.Find("Main Camera")->GetComponent<engine::Camera>()->allowMSAA, !low) << what;
      EXPECT_EQ(engine::Rendering::ShadowsEnabled(), !low) << what;
      if (low) {
        const std::set<std::string> shaders = ShadersInUse(scene);
        EXPECT_EQ(shaders.count("Standard"), 0u) << what;
      }
    }
}

}  // namespace
