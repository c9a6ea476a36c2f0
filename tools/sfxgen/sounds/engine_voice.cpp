// Toy motor voice.
#include "tools/sfxgen/sounds/engine_voice.h"

namespace sfxgen {

// Makes motor sound one sample per call, keeping phases and filter memory between calls so the
// speed can change smoothly; each continuous sound needs its own instance.
EngineVoice::EngineVoice(int rate) : rate_(rate), soften_(Biquad::Kind::Lowpass, 1100.0, 1.0, rate) {}

float EngineVoice::Next(double hz, double puttHz) {
  const double p = motor_.Advance(hz, rate_);
  const double dt = hz / rate_;
  const double buzz = 0.6 * PulseWave(p, dt, 0.35) + 0.5 * SawWave(p, dt);
  const double whine = 0.12 * SineWave(whine_.Advance(hz * 4.5, rate_));
  // The putter only dips the level, between 1.0 and 0.7.
  const double putter = 1.0 - 0.3 * (0.5 + 0.5 * SineWave(putt_.Advance(puttHz, rate_)));
  return static_cast<float>((soften_.Process(static_cast<float>(buzz)) + whine) * putter);
}

}  // namespace sfxgen
