// Building blocks shared by many clips: struck and plucked tones, thuds, clicks, noise bursts, whooshes.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// One sine component of a struck tone: frequency ratio to the fundamental, level and decay time.
struct Partial {
  double ratio;
  double gain;
  double tau;
};

// Adds gain * sin(2 pi hz t) with a linear attack into an e^(-t / tau) decay.
void AddDecayingSine(Signal& s, double hz, double gain, double attack, double tau);
// A sum of decaying sines (partials above the band edge are left out).
Signal Additive(double hz, double seconds, std::initializer_list<Partial> partials, double attack = 0.002);

// A soft glassy bell.
Signal Chime(double hz, double seconds, double brightness = 1.0);
// A plucked string: harmonics that die faster the higher they are.
Signal Pluck(double hz, double seconds, double brightness = 1.0, double tau = 0.6);
// A sine that drops in pitch as it dies: kicks, knocks, bumps.
Signal Thud(double fromHz, double toHz, double seconds, double tau, double dropSeconds = 0.05);
// A decaying noise burst through a band-pass.
Signal NoiseBurst(double seconds, double hz, double q, double tau, std::uint64_t seed, double attack = 0.001);
// A small resonant click (a struck plastic or metal part).
Signal Click(double hz, double seconds, std::uint64_t seed, double tau = 0.006);
// Band-passed pink noise whose centre glides from one frequency to another, in a smooth swell.
Signal Whoosh(double fromHz, double toHz, double seconds, double q, std::uint64_t seed, double peakAt = 0.55);

}  // namespace sfxgen
