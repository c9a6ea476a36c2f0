// Coloured noise filters.
#include "tools/sfxgen/synth/noise.h"

namespace sfxgen {

float PinkNoise::Next() {
  const double w = white_.Next();
  b0_ = 0.99886 * b0_ + w * 0.0555179;
  b1_ = 0.99332 * b1_ + w * 0.0750759;
  b2_ = 0.96900 * b2_ + w * 0.1538520;
  b3_ = 0.86650 * b3_ + w * 0.3104856;
  b4_ = 0.55000 * b4_ + w * 0.5329522;
  b5_ = -0.7616 * b5_ - w * 0.0168980;
  const double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
  // Stored after the sum, so this term adds the previous white sample, not the current one.
  b6_ = w * 0.115926;
  return static_cast<float>(pink * 0.11);
}

float BrownNoise::Next() {
  // The leak stops the running sum from drifting without bound, but the output can still exceed 1,
  // so callers need to set the level.
  y_ = 0.995 * y_ + 0.06 * white_.Next();
  return static_cast<float>(y_ * 1.6);
}

}  // namespace sfxgen
