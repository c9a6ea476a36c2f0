// The device tier: the memory table at and around its limits, the probe and its demotion, and what
// the Low tier switches off.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "levels/global_settings.h"
#include "platform/device/android_device_performance.h"
#include "platform/device/android_quality_applicator.h"
#include "platform/device/device_memory.h"
#include "platform/device/device_tier_store.h"
#include "tests/support/engine_fixture.h"

namespace {

using Q = AndroidPerformanceQuality;

// High needs both at least 965 MB of system memory and at least 256 MB of graphics memory. The
// pair 965 and 256 passes, while 964 with 4096 and 965 with 255 each miss one limit by a single
// megabyte and are Low.
TEST(DeviceTier, MemoryTableAtAndAroundTheLimits) {
  struct Row {
    int system, graphics;
    Q tier;
  } rows[] = {{964, 4096, Q::Low},  {965, 256, Q::High}, {965, 255, Q::Low}, {500, 0, Q::Low},
              {8000, 257, Q::High}, {8000, 0, Q::Low},   {963, 256, Q::Low}};
  for (const Row& r : rows)
    EXPECT_EQ(AndroidDevicePerformance::DetectDeviceQuality(r.system, r.graphics), r.tier)
        << r.system << " MB, " << r.graphics << " MB";
}

// Fixture for tests of the stored tier and of what is applied from it. Both live in static state
// that outlasts the engine, so it is reset around each test.
class Tier : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Clears the stored tier, so a test begins with Unknown unless it sets one itself.
    GlobalSettings::ResetForTests();
    AndroidQualityApplicator::ResetForTests();
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    assets.Write("config/settings.json", settings);
    StartEngine(assets.str());
    eng().LoadSceneNow("Empty");
  }
  void TearDown() override {
    AndroidQualityApplicator::ResetForTests();
    // Shadows are a global switch that the Low tier turns off; left off, they would affect tests
    // that run later.
    engine::Rendering::SetShadowsEnabled(true);
    EngineTest::TearDown();
  }
  // Adds a new component on each call. The tier is decided when the component starts, so calling
  // this and then Step plays through another start of the game. The scene owns the component.
  AndroidDevicePerformance& Performance() {
    return *eng().activeScene()->CreateObject("Performance").AddComponent<AndroidDevicePerformance>();
  }
  // Kept as a member, not written directly in SetUp, so that a derived fixture can replace the
  // text before the file is written.
  std::string settings = R"({"graphicsMemoryMB": 512})";
};

TEST_F(Tier, MeasuredOnceAndStoredThenAProbeBelowFiftyLowersHigh) {
  ASSERT_EQ(GlobalSettings::AndroidPerformanceQuality(), Q::Unknown);
  // The system memory is that of the machine running the test, so the expected tier is worked out
  // with the same function instead of being fixed.
  const Q measured = AndroidDevicePerformance::DetectDeviceQuality(platform::SystemMemoryMB(), 512);
  Performance();
  Step();
  EXPECT_EQ(GlobalSettings::AndroidPerformanceQuality(), measured);
  GlobalSettings::AndroidPerformanceQuality(Q::High);
  // The rows build on each other because the tier carries over. Exactly 50 keeps High, 0 means no
  // probe has been made, 49.9 lowers the tier, and 90 does not raise it again.
  struct Row {
    float fps;
    Q after;
  } rows[] = {{50.0f, Q::High}, {0.0f, Q::High}, {49.9f, Q::Low}, {90.0f, Q::Low}};
  for (const Row& r : rows) {
    AndroidDevicePerformance::MenuSceneAverageFPS(r.fps);
    Performance();
    Step();
    EXPECT_EQ(GlobalSettings::AndroidPerformanceQuality(), r.after) << r.fps;
  }
}

TEST_F(Tier, AProbeOfTwentySamplesStoresTheirMean) {
  AndroidDevicePerformance& p = Performance();
  p.RunMenuSceneFPSCheck();
  // The limit of 2000 frames makes a probe that never finishes fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 2000 && p.runFPSCheck; ++i) p.SampleFrame(1.0f / 60.0f);
  EXPECT_FALSE(p.runFPSCheck);
  EXPECT_NEAR(AndroidDevicePerformance::MenuSceneAverageFPS(), 60.0f, 0.01f);
  EXPECT_EQ(p.framesSampleArray.size(), 20u);
}

TEST_F(Tier, FramesWithoutDurationAreNotCounted) {
  AndroidDevicePerformance& p = Performance();
  p.RunMenuSceneFPSCheck();
  for (int i = 0; i < 2000 && p.runFPSCheck; ++i) {
    // Repeats a zero, a negative and a valid duration. Only the valid one may count, giving a mean
    // of 30; a counted zero would divide to infinity, and a counted -0.01 would add a sample of
    // -100 fps.
    p.SampleFrame(i % 3 == 0 ? 0.0f : (i % 3 == 1 ? -0.01f : 1.0f / 30.0f));
  }
  const float mean = AndroidDevicePerformance::MenuSceneAverageFPS();
  EXPECT_TRUE(std::isfinite(mean));
  EXPECT_NEAR(mean, 30.0f, 0.01f);
}

TEST_F(Tier, TheLowTierSwitchesOffMultisamplingShadowsAndTheFancyShaders) {
  GlobalSettings::AndroidPerformanceQuality(Q::Low);
  engine::Scene& scene = *eng().activeScene();
  auto* camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  auto* applicator = scene.CreateObject("Quality").AddComponent<AndroidQualityApplicator>();
  // This shared_ptr shares ownership with the component's existing one but points at the Camera. A
  // new owner made from the raw pointer would delete the camera a second time.
  applicator->cameraGameScene = engine::Ref<engine::Camera>(std::shared_ptr<engine::Camera>(camera->shared_from_this(), camera));
  applicator->normalTileBox = std::make_shared<engine::Material>();
  // Starts on the shader that is to be replaced, so that the change to "Diffuse" can be seen.
  applicator->normalTileBox->shader = "Standard";
  applicator->templeLights = std::make_shared<engine::Material>();
  applicator->templeLights->shader = "Standard";
  Step();
  EXPECT_FALSE(camera->allowMSAA);
  EXPECT_FALSE(engine::Rendering::ShadowsEnabled());
  EXPECT_EQ(applicator->normalTileBox->shader, "Diffuse");
  EXPECT_EQ(applicator->templeLights->shader, "Diffuse");
  EXPECT_TRUE(AndroidQualityApplicator::qualitySettingsSet);
  EXPECT_TRUE(AndroidQualityApplicator::materialShadersSet);
}

TEST_F(Tier, HighChangesNothingButDecidesOnceAndUnknownWaits) {
  engine::Scene& scene = *eng().activeScene();
  auto* camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  auto material = std::make_shared<engine::Material>();
  material->shader = "Standard";
  // This applicator runs while the tier is Unknown. It must leave the flags unset, or the later
  // decision would be blocked.
  auto* first = scene.CreateObject("Quality").AddComponent<AndroidQualityApplicator>();
  first->normalTiles = material;
  Step();
  EXPECT_FALSE(AndroidQualityApplicator::qualitySettingsSet);  // tier still Unknown
  GlobalSettings::AndroidPerformanceQuality(Q::High);
  auto* second = scene.CreateObject("Quality2").AddComponent<AndroidQualityApplicator>();
  second->normalTiles = material;
  Step();
  EXPECT_TRUE(camera->allowMSAA);
  EXPECT_TRUE(engine::Rendering::ShadowsEnabled());
  EXPECT_EQ(material->shader, "Standard");
  // The flags record that a decision was made, not that something changed: with High they are set
  // although camera, shadows and shader stay as they were.
  EXPECT_TRUE(AndroidQualityApplicator::qualitySettingsSet);
  EXPECT_TRUE(AndroidQualityApplicator::materialShadersSet);
}

// A desktop's probe can catch a busy moment; the setting, once set, decides at every start, and the
// log says which tier was taken and why.
TEST_F(Tier, TheSettingWinsOverWhatIsStoredAndOverAnySlowProbe) {
  // The cases show the order of precedence: a setting wins, then a slow probe lowers High, then a
  // stored tier is kept, and memory decides only when the tier is Unknown. An empty setting counts
  // as none, and a mean of 0 as no probe.
  const struct {
    const char* setting;
    Q stored;
    float meanFps;
    Q after;
    const char* why;
  } cases[] = {
      {"High", Q::Low, 36.0f, Q::High, "from the deviceTier setting"},  // a busy moment once made it Low
      {"High", Q::Unknown, 0.0f, Q::High, "from the deviceTier setting"},
      {"High", Q::High, 36.0f, Q::High, "from the deviceTier setting"},
      {"Low", Q::High, 60.0f, Q::Low, "from the deviceTier setting"},
      {"", Q::High, 36.0f, Q::Low, "from the menu ran at 36 fps, below 50"},
      {"", Q::Low, 60.0f, Q::Low, "from stored at an earlier start"},
      {"", Q::Unknown, 0.0f, Q::High, "from memory "},  // 512 MB of graphics memory, set below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("setting \"") + c.setting + "\", stored " + platform::TierName(c.stored));
    // The file is replaced while the engine is running, so each case relies on the setting being
    // read again when the new component starts.
    assets.Write("config/settings.json",
                 std::string(R"({"graphicsMemoryMB": 512, "deviceTier": ")") + c.setting + "\"}");
    GlobalSettings::AndroidPerformanceQuality(c.stored);
    AndroidDevicePerformance::MenuSceneAverageFPS(c.meanFps);
    // Without this, a line logged by an earlier case could satisfy the checks below.
    eng().log().ClearLines();
    Performance();
    Step();
    EXPECT_EQ(GlobalSettings::AndroidPerformanceQuality(), c.after);
    EXPECT_TRUE(eng().log().Contains(std::string("Android Device Quality: ") + platform::TierName(c.after)));
    EXPECT_TRUE(eng().log().Contains(std::string("Device tier ") + platform::TierName(c.after) + " " + c.why));
  }
}

class HugeMemorySetting : public Tier {
 protected:
  // The text has to be replaced before Tier::SetUp, which writes it to the file and starts the
  // engine.
  void SetUp() override {
    settings = R"({"graphicsMemoryMB": 1e12})";
    Tier::SetUp();
  }
};

TEST_F(HugeMemorySetting, ASettingBeyondTheIntRangeReadsAsTheLargestInt) {
  // 1e12 does not fit in an int, and converting such a floating-point value directly is undefined
  // in C++, so it has to be limited first.
  EXPECT_EQ(platform::GraphicsMemoryMB(), INT_MAX);
}

TEST_F(Tier, GraphicsMemoryFromTheDriverElseTheSetting) {
  EXPECT_EQ(platform::GraphicsMemoryMB(), 512);
  eng().device().graphicsMemoryMB = [] { return 1536; };
  EXPECT_EQ(platform::GraphicsMemoryMB(), 1536);
  // A negative answer counts as no answer, and the value from the settings is used again.
  eng().device().graphicsMemoryMB = [] { return -1; };
  EXPECT_EQ(platform::GraphicsMemoryMB(), 512);
  EXPECT_GT(platform::SystemMemoryMB(), 0);
}

}  // namespace
