// Shared tone and noise voices.
#include "tools/sfxgen/synth/voices.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillators.h"

namespace sfxgen {

namespace {
// A voice cut off before it has died away would click where it is mixed in: close it softly.
Signal Closed(Signal s) {
  // Clips shorter than 0.06 s fade over their last quarter instead: a 0.03 s click over 7.5 ms.
  FadeOut(s, std::min(0.015, s.seconds() / 4.0));
  return s;
}
}  // namespace

void AddDecayingSine(Signal& s, double hz, double gain, double attack, double tau) {
  if (hz >= s.rate * 0.45) return;  // above the band edge it would only alias
  // Rotating phasor and a per-sample decay factor: the same curve as sin() and exp(), far cheaper.
  const double w = kTwoPi * hz / s.rate;
  const double c = std::cos(w), sn = std::sin(w);
  const double fall = std::exp(-1.0 / (tau * s.rate));
  const std::size_t attackSamples = ToSamples(attack, s.rate);
  double x = 1.0, y = 0.0, level = 1.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double env = level;
    // The decay factor waits until the attack is over, so the ramp meets the decay at full level.
    // With no attack samples this branch is never taken, nor its division.
    if (i < attackSamples) env = static_cast<double>(i) / static_cast<double>(attackSamples);
    else level *= fall;
    s[i] += static_cast<float>(gain * env * y);
    // The new x is held aside because the next line still needs the old one to complete the
    // rotation.
    const double nx = x * c - y * sn;
    y = x * sn + y * c;
    x = nx;
  }
}

Signal Additive(double hz, double seconds, std::initializer_list<Partial> partials, double attack) {
  Signal s = Silence(seconds);
  // Partials too high for the sample rate drop out: a chime at 2637.02 Hz keeps its third partial
  // (7911 Hz) but loses the one at 4.07 times.
  for (const Partial& p : partials) AddDecayingSine(s, hz * p.ratio, p.gain, attack, p.tau);
  return Closed(std::move(s));
}

// Brightness scales only the overtones, and decay times follow the length. A 0.5 s chime's
// fundamental decays with tau 0.15 s and is still near 4% at the end, which the closing fade
// removes.
Signal Chime(double hz, double seconds, double brightness) {
  const double b = brightness;
  return Additive(hz, seconds,
                  {{1.0, 1.0, 0.3 * seconds},
                   {2.0, 0.30 * b, 0.22 * seconds},
                   {3.0, 0.10 * b, 0.12 * seconds},
                   {4.07, 0.06 * b, 0.07 * seconds},
                   {5.4, 0.03 * b, 0.04 * seconds}});
}

Signal Pluck(double hz, double seconds, double brightness, double tau) {
  Signal s = Silence(seconds);
  for (int n = 1; n <= 10; ++n) {
    const double gain = std::pow(static_cast<double>(n), -1.4) * std::pow(brightness, n - 1);
    // Higher harmonics start weaker and die sooner: with brightness 0.5 the second starts at about
    // 0.19 and decays 1.7 times as fast as the first.
    AddDecayingSine(s, hz * n, gain, 0.003, tau / (1.0 + 0.7 * (n - 1)));
  }
  return Closed(std::move(s));
}

Signal Thud(double fromHz, double toHz, double seconds, double tau, double dropSeconds) {
  Signal s = Silence(seconds);
  Phase phase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // The pitch glides for dropSeconds and then holds at toHz while the decay goes on;
    // accumulating phase keeps the wave continuous throughout.
    const double p = phase.Advance(GlideHz(fromHz, toHz, t, dropSeconds), s.rate);
    s[i] = static_cast<float>(AttackDecay(t, 0.0015, tau) * SineWave(p));
  }
  return Closed(std::move(s));
}

Signal NoiseBurst(double seconds, double hz, double q, double tau, std::uint64_t seed, double attack) {
  Signal s = Silence(seconds);
  WhiteNoise noise(seed);
  Biquad band(Biquad::Kind::Bandpass, hz, q, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(band.Process(noise.Next()) * AttackDecay(s.TimeAt(i), attack, tau));
  return Closed(std::move(s));
}

Signal Click(double hz, double seconds, std::uint64_t seed, double tau) {
  // A very short excitation into a narrow resonance rings like a small hard part.
  Signal s = Silence(seconds);
  WhiteNoise noise(seed);
  Biquad ring(Biquad::Kind::Bandpass, hz, 12.0, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // At 22050 Hz the noise lasts 34 samples; after that the filter is fed zeros and what sounds
    // is its own ringing.
    const double excite = t < 0.0015 ? noise.Next() : 0.0;
    // The extra decay uses four times tau, so 0.008 gives 0.032 s, on top of the resonance's own
    // fading.
    s[i] = static_cast<float>(ring.Process(static_cast<float>(excite)) * Decay(t, tau * 4.0));
  }
  return Closed(std::move(s));
}

Signal Whoosh(double fromHz, double toHz, double seconds, double q, std::uint64_t seed, double peakAt) {
  Signal s = Silence(seconds);
  PinkNoise noise(seed);
  Biquad band(Biquad::Kind::Bandpass, fromHz, q, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // The band is retuned for each sample while the filter keeps its history, giving a smooth
    // sweep. Both frequencies must be above zero, as the glide works on their ratio.
    band.Set(GlideHz(fromHz, toHz, t, seconds), q, s.rate);
    s[i] = static_cast<float>(band.Process(noise.Next()) * Swell(t, seconds * peakAt, seconds));
  }
  return Closed(std::move(s));
}

}  // namespace sfxgen
