// StartCountdown: the seconds a timer level counts down before its balls start, and its digits.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class SdfText;
}

class StartCountdown {
 public:
  struct Tick {
    int shown = 0;       // the whole seconds the digits show, never below 0
    bool beep = false;   // a new whole second was reached
    bool ended = false;  // the time ran out: the balls start
  };

  std::vector<engine::Ref<engine::SdfText>> startCountDownTexts;  // one digit per ball
  float startCountDownCurrentSecs = 0.0f;
  int previousStartCountDownSec = 0;

  // The first time only: counts from seconds, with a slot for each ball's digit.
  // Later calls (a pause ended) keep the digits and the time left.
  void Begin(int seconds, std::size_t balls);
  // Still counting (the time left has not run out).
  bool Running() const { return startCountDownCurrentSecs >= 0.0f; }
  // Seconds are left to wait.
  bool TimeLeft() const { return startCountDownCurrentSecs > 0.0f; }
  // No more waiting: the next step ends it.
  void Skip() { startCountDownCurrentSecs = 0.0f; }
  Tick Step(float dt);

 private:
  bool begun_ = false;
};
