// StartCountdown: counting whole seconds down, one beep per second, then the start.
#include "play/start_countdown.h"

#include <algorithm>

#include "engine/core/checked_numbers.h"
#include "engine/render/text.h"

// Counts a float clock down by frame time, reporting the digit to show, a beep when it changes and
// the end; Begin must run before the first Step.
void StartCountdown::Begin(int seconds, std::size_t balls) {
  if (begun_) return;
  begun_ = true;
  previousStartCountDownSec = seconds;
  startCountDownCurrentSecs = static_cast<float>(seconds);
  startCountDownTexts.assign(balls, engine::Ref<engine::SdfText>());
}

StartCountdown::Tick StartCountdown::Step(float dt) {
  Tick t;
  startCountDownCurrentSecs -= dt;
  // Fractions are cut: from 3, a first step of 0.1 leaves 2.9, which shows 2 and beeps.
  t.shown = std::max(0, engine::TruncateToInt(startCountDownCurrentSecs));
  if (t.shown != previousStartCountDownSec) {
    previousStartCountDownSec = t.shown;
    t.beep = true;
  }
  t.ended = startCountDownCurrentSecs < 0.0f;
  return t;
}
