// Music instruments.
#include "tools/sfxgen/music/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

// Renders single notes and drum hits as standalone signals, with no state kept between calls. The
// pad and bass sum oscillators sample by sample under an ADSR envelope, in a buffer longer than
// the held time so the release fits; the others pass fixed settings to the shared voices. Peaks
// differ between instruments, so the caller has to level them.
Signal PadVoice(double hz, double held, double attack, double release) {
  Signal s = Silence(held + release);
  const Adsr env{attack, 0.6, 0.8, release};
  Phase voices[3] = {Phase(0.0), Phase(0.37), Phase(0.71)};
  // Eight cents either way is a factor of about 1.0046, so at 220 Hz the outer saws sit roughly 1
  // Hz off the middle one and beat slowly.
  const double detune[3] = {std::pow(2.0, -8.0 / 1200.0), 1.0, std::pow(2.0, 8.0 / 1200.0)};
  // The cutoff follows four times the pitch up to 350 Hz, then stays at 1400 Hz so high pads
  // remain dull.
  Biquad warm(Biquad::Kind::Lowpass, std::min(hz * 4.0, 1400.0), 0.6, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    double x = 0.0;
    for (int v = 0; v < 3; ++v) {
      const double f = hz * detune[v];
      x += SawWave(voices[v].Advance(f, s.rate), f / s.rate);
    }
    x += 0.5 * std::sin(kTwoPi * hz * t);
    s[i] = static_cast<float>(warm.Process(static_cast<float>(x / 3.0)) * env.At(t, held));
  }
  return s;
}

Signal BassVoice(double hz, double held) {
  // The extra 0.12 s covers the 0.1 s release with 20 ms to spare.
  Signal s = Silence(held + 0.12);
  const Adsr env{0.01, 0.25, 0.6, 0.1};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // The second and third harmonics carry the line on small speakers that cannot play the root.
    const double x = std::sin(kTwoPi * hz * t) + 0.35 * std::sin(kTwoPi * 2.0 * hz * t) +
                     0.12 * std::sin(kTwoPi * 3.0 * hz * t);
    s[i] = static_cast<float>(x * env.At(t, held));
  }
  return s;
}

Signal MarimbaVoice(double hz) {
  return Additive(hz, 0.9, {{1.0, 1.0, 0.3}, {3.93, 0.3, 0.05}, {9.2, 0.05, 0.015}}, 0.002);
}

Signal KickVoice() { return Thud(120.0, 52.0, 0.32, 0.08, 0.05); }

Signal ShakerVoice(std::uint64_t seed) { return NoiseBurst(0.07, 7000.0, 0.9, 0.014, seed, 0.004); }

Signal RimVoice(std::uint64_t seed) {
  Signal s = NoiseBurst(0.09, 1900.0, 1.4, 0.018, seed);
  // With both parts at unit peak, 0.6 is the click's true share of the burst.
  Normalise(s, 1.0f);
  MixAt(s, Normalised(Click(1700.0, 0.05, seed + 1, 0.004)), 0, 0.6f);
  return s;
}

}  // namespace sfxgen
