// Synth brass: detuned saws and a square through an opening low-pass.
#include "tools/sfxgen/sounds/brass.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/oscillators.h"

namespace sfxgen {

// Renders one note from two saws detuned around the pitch and a square an octave below, through a
// low-pass that is retuned for each sample, with an ADSR on the result.
Signal BrassNote(double hz, double held, double release) {
  Signal s = Silence(held + release + 0.01);
  const Adsr env{0.025, 0.15, 0.75, release};
  Phase a(0.0), b(0.31), c(0.57);
  Biquad tone(Biquad::Kind::Lowpass, hz * 2.0, 0.8, s.rate);
  const double detune = std::pow(2.0, 5.0 / 1200.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // Vibrato is absent until 0.2 s and reaches full depth at 0.4 s, so short run-up notes stay
    // straight.
    const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::clamp((t - 0.2) / 0.2, 0.0, 1.0);
    const double f = hz * vibrato;
    const double fa = f * detune, fb = f / detune;
    const double raw = 0.45 * SawWave(a.Advance(fa, s.rate), fa / s.rate) +
                       0.45 * SawWave(b.Advance(fb, s.rate), fb / s.rate) +
                       0.25 * PulseWave(c.Advance(f * 0.5, s.rate), f * 0.5 / s.rate, 0.5);
    // With the envelope at 1, a 440 Hz note opens to 5.6 times its pitch, 2464 Hz; above 750 Hz
    // the 4200 Hz cap takes over.
    const double cutoff = std::min(hz * (1.6 + 4.0 * AttackDecay(t, 0.03, 0.18)), 4200.0);
    tone.Set(cutoff, 0.8, s.rate);
    s[i] = static_cast<float>(tone.Process(static_cast<float>(raw)) * env.At(t, held));
  }
  return s;
}

}  // namespace sfxgen
