// LevelInfo: a level's target move count, play mode and start countdown.
#pragma once

#include "levels/game_mode.h"

// Seconds of the start countdown of a level whose info gives none.
inline constexpr int kDefaultTimerCountDownSecs = 10;

class LevelInfo {
 public:
  int MinMoves = 0;
  ::GameMode GameMode = ::GameMode::None;

  // The stored countdown, or the default when it is 0 or less; writing 0 or less stores the default.
  int TimerCountDown() const { return timerCountDown > 0 ? timerCountDown : kDefaultTimerCountDownSecs; }
  void SetTimerCountDown(int value) { timerCountDown = value > 0 ? value : kDefaultTimerCountDownSecs; }

 private:
  int timerCountDown = 0;
};
