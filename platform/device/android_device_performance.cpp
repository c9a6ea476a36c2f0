// Device tier from memory sizes, and the menu frame-rate probe.
#include "platform/device/android_device_performance.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/engine.h"
#include "platform/device/device_memory.h"
#include "platform/device/device_tier_store.h"

namespace {
// Settles the stored device tier at start and measures the menu's frame rate for later starts.
// Start() takes a forced tier if there is one; otherwise it fills an unknown tier from the memory
// sizes and lowers High to Low when the saved mean is poor. RunMenuSceneFPSCheck() arms the probe,
// Update() feeds it frames, and SampleFrame() puts the mean into the preferences, where Start()
// finds it.
constexpr const char* kMenuFpsKey = "ADPMFFPS";
}

AndroidPerformanceQuality AndroidDevicePerformance::DetectDeviceQuality() {
  return DetectDeviceQuality(platform::SystemMemoryMB(), platform::GraphicsMemoryMB());
}

// The two bounds differ: 964 MB of system memory is still Low, while exactly 256 MB of graphics
// memory passes. A size of 0, meaning unknown, gives Low.
AndroidPerformanceQuality AndroidDevicePerformance::DetectDeviceQuality(int systemMemoryMB, int graphicsMemoryMB) {
  if (systemMemoryMB <= lowEndSystemMemoryThreshold) return AndroidPerformanceQuality::Low;
  if (graphicsMemoryMB < lowEndGraphicsMemorySizeThreshold) return AndroidPerformanceQuality::Low;
  return AndroidPerformanceQuality::High;
}

float AndroidDevicePerformance::MenuSceneAverageFPS() {
  // 0 stands for "not measured yet"; Start() skips it through its mean > 0 test.
  return engine::Engine::Get().prefs().GetFloat(kMenuFpsKey, 0.0f);
}

void AndroidDevicePerformance::MenuSceneAverageFPS(float value) {
  engine::Engine::Get().prefs().SetFloat(kMenuFpsKey, value);
}

void AndroidDevicePerformance::RunMenuSceneFPSCheck() {
  timeleft = updateInterval;
  runFPSCheck = true;
}

void AndroidDevicePerformance::Start() {
  std::string why;
  if (auto forced = platform::ForcedDeviceTier()) {
    // A desktop's frame rate says more about what else runs than about the machine, so the
    // setting wins over the memory rule and over any probe, at every start.
    platform::StoreDeviceTier(*forced);
    why = "the deviceTier setting";
  } else {
    // Memory decides only while no tier is stored, so a Low set by the probe survives later
    // starts.
    if (platform::StoredDeviceTier() == AndroidPerformanceQuality::Unknown) {
      const int system = platform::SystemMemoryMB(), graphics = platform::GraphicsMemoryMB();
      platform::StoreDeviceTier(DetectDeviceQuality(system, graphics));
      why = "memory " + std::to_string(system) + " MB, graphics memory " + std::to_string(graphics) + " MB";
    }
    const float mean = MenuSceneAverageFPS();
    if (platform::StoredDeviceTier() == AndroidPerformanceQuality::High && mean > 0.0f && mean < lowEndFramerateThreshold) {
      platform::StoreDeviceTier(AndroidPerformanceQuality::Low);
      why = "the menu ran at " + std::to_string(static_cast<int>(mean)) + " fps, below " +
            std::to_string(lowEndFramerateThreshold);
    }
    if (why.empty()) why = "stored at an earlier start";
  }
  const std::string tier = platform::TierName(platform::StoredDeviceTier());
  engine::LogLine("Android Device Quality: " + tier);
  engine::LogLine("Device tier " + tier + " from " + why + " (set \"deviceTier\" to \"Low\" or \"High\" in config/settings.json to choose)");
}

void AndroidDevicePerformance::Update() {
  if (runFPSCheck) SampleFrame(engine::Engine::Get().time().deltaTime);
}

void AndroidDevicePerformance::SampleFrame(float frameSeconds) {
  // A frame without a positive duration has no rate; counting it would store infinity or NaN.
  if (!(frameSeconds > 0.0f) || !std::isfinite(frameSeconds)) return;
  timeleft -= frameSeconds;
  // This averages the rates of single frames, not frames over time: frames of 0.1 s and 0.2 s give
  // (10 + 5) / 2 = 7.5, not 2 / 0.3 = 6.7.
  accum += 1.0f / frameSeconds;  // the time scale is always 1 in this game
  ++frames;
  if (timeleft <= 0.0f) {
    fps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
    ++framesSampleSizeCounter;
    framesSampleArray.push_back(fps);
  }
  // With the defaults, 20 windows of at least 0.25 s each are needed, so the mean is saved after 5
  // s or more.
  if (framesSampleSizeCounter >= framesSampleSizeMax) {
    const float sum = std::accumulate(framesSampleArray.begin(), framesSampleArray.end(), 0.0f);
    MenuSceneAverageFPS(sum / static_cast<float>(framesSampleArray.size()));
    runFPSCheck = false;
  }
}
