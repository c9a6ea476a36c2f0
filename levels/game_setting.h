// GameSetting: the three roll rates of a ball.
#pragma once

class GameSetting {
 public:
  GameSetting() = delete;
  static inline float RollSpeedAddedSpeed = 3.0f;  // per-second increase while speeding up
  static inline float RollSpeedFast = 10.0f;       // fast forward and hint replay
  static inline float RollSpeedNormal = 1.0f;
};
