// Envelope shapes.
#include "tools/sfxgen/synth/envelopes.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Gives the gain of a note at a time in seconds, with no state, so samples may be evaluated in any
// order. Times before the start give 0.
double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double AttackDecay(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double Swell(double t, double attack, double length) {
  if (t <= 0.0 || t >= length) return 0.0;
  // Both halves reach 1 at t = attack, so the hump has no step there.
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  const double fall = length - attack;
  return 0.5 + 0.5 * std::cos(kPi * (t - attack) / fall);
}

double Adsr::At(double t, double held) const {
  auto levelWhileHeld = [this](double u) {
    if (u < attack) return u / attack;
    const double d = u - attack;
    if (d < decay) return 1.0 - (1.0 - sustain) * (d / decay);
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < held) return levelWhileHeld(t);
  // Release starts from the level actually reached: with attack 0.01 and held 0.005, it falls from
  // 0.5 rather than jumping to sustain.
  const double from = levelWhileHeld(held);
  const double r = t - held;
  return r >= release ? 0.0 : from * (1.0 - r / release);
}

}  // namespace sfxgen
