// A headless engine with one advert manager in a small scene and an installed test SDK.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/scripted/scripted_ads_sdk.h"
#include "platform/register_platform_components.h"
#include "tests/support/engine_fixture.h"

namespace ads_testing {

// Gives each advert test a fresh engine, and resets the static advert and settings state on both
// sides of it because statics outlive a fixture. A test normally calls Scripted() first and
// LoadManagerScene() second, so that the SDK is already installed when the manager runs its start
// step. The test then queues notices on the SDK and steps the engine to have them delivered.
constexpr const char* kManagerScene = R"({"objects": [
  {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
  {"name": "Ads", "components": [{"type": "AdsManager", "musicInScene": "Music"}]}]})";

class AdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    GlobalSettings::ResetForTests();
    AdsManager::ResetForTests();
    assets.Write("config/ads.json", R"({"appKey": "0a1b2c3d", "advertSeconds": 2, "units": {
      "rewardedVideo": {"id": "rv"}, "interstitial": {"id": "is"}, "banner": {"id": "bn"}}})");
    StartEngine(assets.str());
    RegisterPlatformComponents(eng().registry());
  }
  void TearDown() override {
    // The engine goes first, so its components are torn down while their SDK is still installed.
    EngineTest::TearDown();
    AdsSdk::Install(nullptr);
    AdsManager::ResetForTests();
    GlobalSettings::ResetForTests();
  }
  // A scripted SDK installed as the agent.
  ScriptedAdsSdk& Scripted() {
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    // The reference is taken before ownership moves to AdsSdk.
    ScriptedAdsSdk& ref = *sdk;
    AdsSdk::Install(std::move(sdk));
    return ref;
  }
  AdsManager& LoadManagerScene(const std::string& name = "Ads") {
    assets.Write("scenes/" + name + ".json", kManagerScene);
    eng().LoadSceneNow(name);
    Step();  // start steps
    return *eng().activeScene()->FindObjectOfType<AdsManager>();
  }
  engine::AudioSource& Music() { return *eng().activeScene()->Find("Music")->GetComponent<engine::AudioSource>(); }
};

}  // namespace ads_testing
