// Noise colours from the seeded generator.
#pragma once

#include <cstdint>

#include "tools/sfxgen/synth/rng.h"

namespace sfxgen {

class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint64_t seed) : rng_(seed) {}
  float Next() { return static_cast<float>(rng_.Bipolar()); }

 private:
  Rng rng_;
};

// Pink (-3 dB/octave), Kellet's economical filter; roughly unit peak.
class PinkNoise {
 public:
  explicit PinkNoise(std::uint64_t seed) : white_(seed) {}
  float Next();

 private:
  WhiteNoise white_;
  double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

// Brown (-6 dB/octave): leaky integrated white noise, for rumbles.
class BrownNoise {
 public:
  explicit BrownNoise(std::uint64_t seed) : white_(seed) {}
  float Next();

 private:
  WhiteNoise white_;
  double y_ = 0.0;
};

}  // namespace sfxgen
