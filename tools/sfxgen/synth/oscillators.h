// Oscillators: a phase that runs at a (possibly moving) frequency and the wave shapes read from it.
#pragma once

namespace sfxgen {

// Phase in cycles, kept in [0, 1).
class Phase {
 public:
  explicit Phase(double start = 0.0) : value_(start) {}
  double value() const { return value_; }
  // Returns the phase for this sample, then moves on by hz / rate.
  double Advance(double hz, int rate);

 private:
  double value_;
};

double SineWave(double phase);
double TriangleWave(double phase);
// Band-limited shapes (polyBLEP): dt is hz / rate of the current sample.
double SawWave(double phase, double dt);
double PulseWave(double phase, double dt, double duty);

double MidiToHz(double midi);
// An exponential glide from one frequency to another over `seconds`, held after.
double GlideHz(double fromHz, double toHz, double t, double seconds);

}  // namespace sfxgen
