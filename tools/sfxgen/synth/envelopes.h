// Amplitude envelopes as plain functions of time.
#pragma once

namespace sfxgen {

// e^(-t / tau), 1 at t = 0.
double Decay(double t, double tau);
// A short linear attack (no click) into an exponential decay.
double AttackDecay(double t, double attack, double tau);
// A smooth hump: rises over `attack`, falls to zero at `length` (raised-cosine edges).
double Swell(double t, double attack, double length);

struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.2;
  // Level at time t of a note held for `held` seconds (release starts there).
  double At(double t, double held) const;
};

}  // namespace sfxgen
