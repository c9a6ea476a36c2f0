// The toy car's motor: a rounded buzz, an electric whine above it and a putter, at any speed.
#pragma once

#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/oscillators.h"

namespace sfxgen {

class EngineVoice {
 public:
  explicit EngineVoice(int rate);
  // One sample at motor frequency hz; the putter runs at puttHz.
  float Next(double hz, double puttHz);

 private:
  int rate_;
  Phase motor_, whine_, putt_;
  Biquad soften_;
};

}  // namespace sfxgen
