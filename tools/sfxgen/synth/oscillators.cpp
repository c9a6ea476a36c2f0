// Phase accumulation and band-limited wave shapes.
#include "tools/sfxgen/synth/oscillators.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

double Phase::Advance(double hz, int rate) {
  const double now = value_;
  value_ += hz / rate;
  value_ -= std::floor(value_);
  return now;
}

double SineWave(double phase) { return std::sin(kTwoPi * phase); }

double TriangleWave(double phase) {
  const double p = phase - std::floor(phase);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

namespace {
// Smooths the jump of a wave that steps at phase 0, spread over one sample either side.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double SawWave(double phase, double dt) {
  const double p = phase - std::floor(phase);
  return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double PulseWave(double phase, double dt, double duty) {
  const double p = phase - std::floor(phase);
  double v = p < duty ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  double q = p - duty;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v - (2.0 * duty - 1.0);  // no DC whatever the duty
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double GlideHz(double fromHz, double toHz, double t, double seconds) {
  const double k = seconds > 0.0 ? std::clamp(t / seconds, 0.0, 1.0) : 1.0;
  return fromHz * std::pow(toHz / fromHz, k);
}

}  // namespace sfxgen
