// Game time: the frame's delta (clamped to the largest frame step), target frame rate, time since start.
#pragma once

namespace engine {

struct Time {
  float deltaTime = 0.0f;          // seconds of this frame, never above maximumDeltaTime
  float unscaledDeltaTime = 0.0f;  // the same before clamping
  float maximumDeltaTime = 0.3333333f;
  float time = 0.0f;               // game seconds since start
  double realtimeSinceStartup = 0.0;
  int targetFrameRate = 60;
  long frameCount = 0;

  void Advance(float realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta > maximumDeltaTime ? maximumDeltaTime : realDelta;
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    time += deltaTime;
    realtimeSinceStartup += realDelta;
    ++frameCount;
  }
};

}  // namespace engine
