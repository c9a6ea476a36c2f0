// AndroidDevicePerformance: decides the device tier at its start step (the "deviceTier" setting
// when set, else the memory sizes) and runs the menu's frame-rate probe, whose mean can later lower
// a High device to Low while no setting chooses.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "levels/android_performance_quality.h"

class AndroidDevicePerformance : public engine::Component {
 public:
  static inline std::int32_t lowEndSystemMemoryThreshold = 964;
  static constexpr std::int32_t lowEndGraphicsMemorySizeThreshold = 256;
  static constexpr std::int32_t lowEndFramerateThreshold = 50;

  bool runFPSCheck = false;
  float updateInterval = 0.25f;
  float accum = 0.0f;
  std::int32_t frames = 0;
  float timeleft = 0.0f;
  float fps = 0.0f;
  std::int32_t framesSampleSizeCounter = 0;
  std::int32_t framesSampleSizeMax = 20;
  std::vector<float> framesSampleArray;

  // The memory rule; the sizes are measured unless given (tests).
  static AndroidPerformanceQuality DetectDeviceQuality();
  static AndroidPerformanceQuality DetectDeviceQuality(int systemMemoryMB, int graphicsMemoryMB);
  static float MenuSceneAverageFPS();
  static void MenuSceneAverageFPS(float value);  // not flushed

  void RunMenuSceneFPSCheck();
  // One probe step with this frame's duration (the per-frame step passes the engine's).
  void SampleFrame(float frameSeconds);

  void Start() override;
  void Update() override;
};
