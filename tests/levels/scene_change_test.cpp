// The scene change: straight to the target, or through the loading scene on Low-tier devices.
#include <gtest/gtest.h>

#include "levels/register_level_components.h"
#include "tests/levels/levels_fixture.h"

namespace {

// Scene requests are made through GlobalSettings or the engine, and each Step then lets the
// pending load complete. On the loading route the target waits in the static RedirectSceneName
// until the AndroidRedirectScene component in the intermediate scene asks for it. SetUp writes
// tiny scenes and registers the component types before loading, since the loading scene names its
// component by type.
class SceneChange : public levels_testing::LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    RegisterLevelComponents(eng().registry());
    for (const char* name : {"SceneMenu", "SceneGame", "SceneStart"}) assets.Write(std::string("scenes/") + name + ".json", R"({"objects": []})");
    assets.Write("scenes/SceneAndroidRedirect.json",
                 R"({"objects": [{"name": "Loader", "components": [{"type": "AndroidRedirectScene"}]}]})");
    eng().LoadSceneNow("SceneStart");
  }
};

TEST_F(SceneChange, LowTierGoesThroughTheLoadingSceneWhenAsked) {
  GlobalSettings::AndroidPerformanceQuality(AndroidPerformanceQuality::Low);
  GlobalSettings::RedirectToScene("SceneGame", true);
  Step();
  EXPECT_EQ(eng().activeSceneName(), "SceneAndroidRedirect");
  EXPECT_EQ(AndroidRedirectScene::RedirectSceneName, "SceneGame");
  int loads = eng().sceneLoadCount();
  // The first step only reached the loading scene; this one runs its component, which requests the
  // waiting target, and exactly one further load is counted.
  Step();
  EXPECT_EQ(eng().activeSceneName(), "SceneGame");
  EXPECT_EQ(eng().sceneLoadCount(), loads + 1);
}

TEST_F(SceneChange, OtherTiersOrNotAskingLoadTheTargetAtOnce) {
  struct Case {
    AndroidPerformanceQuality tier;
    bool ask;
  } cases[] = {{AndroidPerformanceQuality::Low, false},
               {AndroidPerformanceQuality::High, true},
               {AndroidPerformanceQuality::Unknown, true}};
  for (const Case& c : cases) {
    eng().LoadSceneNow("SceneStart");
    GlobalSettings::AndroidPerformanceQuality(c.tier);
    GlobalSettings::RedirectToScene("SceneGame", c.ask);
    Step();
    EXPECT_EQ(eng().activeSceneName(), "SceneGame") << static_cast<int>(c.tier) << " " << c.ask;
    // A direct load leaves the waiting name at its default, SceneMenu.
    EXPECT_EQ(AndroidRedirectScene::RedirectSceneName, "SceneMenu");
  }
}

TEST_F(SceneChange, TheLoadingSceneWithNothingWaitingGoesToTheMenuOnce) {
  eng().LoadSceneNow("SceneAndroidRedirect");
  int loads = eng().sceneLoadCount();
  Step();
  EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
  EXPECT_EQ(eng().sceneLoadCount(), loads + 1);
}

TEST_F(SceneChange, TheLoadingSceneAsksOnlyOnce) {
  eng().LoadSceneNow("SceneAndroidRedirect");
  auto* loader = eng().activeScene()->FindObjectOfType<AndroidRedirectScene>();
  ASSERT_NE(loader, nullptr);
  loader->Update();
  EXPECT_TRUE(eng().sceneLoadPending());
  // The later request replaces the pending one. If the second Update asked again, SceneMenu would
  // replace SceneStart and the final check would fail.
  eng().LoadScene("SceneStart");  // a later request in the same frame
  loader->Update();               // a second step before the load completes requests nothing more
  Step();
  EXPECT_EQ(eng().activeSceneName(), "SceneStart");
}

}  // namespace
