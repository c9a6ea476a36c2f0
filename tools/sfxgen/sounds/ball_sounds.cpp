// Ball sounds.
#include "tools/sfxgen/sounds/ball_sounds.h"

#include <cmath>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

Signal SpringBoing() {
  // A coil's wobble: the pitch swings fast around a slowly rising centre while the swing dies.
  Signal s = Silence(0.5);
  Phase body, twang;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    const double hz = 260.0 * (1.0 + 0.35 * t) * (1.0 + 0.25 * std::sin(kTwoPi * 16.0 * t) * Decay(t, 0.12));
    const double p = body.Advance(hz, s.rate);
    const double q = twang.Advance(hz * 2.76, s.rate);
    const double tone = SineWave(p) + 0.3 * SineWave(2.0 * p) + 0.25 * SineWave(q) * Decay(t, 0.05);
    s[i] = static_cast<float>(tone * AttackDecay(t, 0.003, 0.16));
  }
  FinishOneShot(s, 0.55f, 0.001, 0.05);
  return s;
}

Signal PortalWhoosh() {
  // Swept air with a shimmering chord over it: the ball jumps through.
  Signal s = Normalised(Whoosh(600.0, 4000.0, 0.8, 1.5, SeedOf("portal_whoosh"), 0.35));
  Scale(s, 0.5f);
  const double chord[] = {1318.51, 1661.22, 1975.53, 2637.02};
  const double flutter[] = {18.0, 21.0, 23.0, 25.0};
  Signal shimmer = Silence(0.8);
  Phase rise;
  for (std::size_t i = 0; i < shimmer.size(); ++i) {
    const double t = shimmer.TimeAt(i);
    double x = 0.0;
    for (int k = 0; k < 4; ++k)
      x += (0.5 + 0.5 * std::sin(kTwoPi * flutter[k] * t)) * std::sin(kTwoPi * chord[k] * t) / (1.0 + k * 0.3);
    x *= Swell(t, 0.15, 0.8);
    x += 0.6 * SineWave(rise.Advance(GlideHz(400.0, 1600.0, t, 0.4), shimmer.rate)) * Swell(t, 0.2, 0.45);
    shimmer[i] = static_cast<float>(x);
  }
  MixAt(s, Normalised(shimmer), 0, 0.45f);
  FinishOneShot(s, 0.5f, 0.004, 0.06);
  return s;
}

Signal FinishImpact() {
  Signal s = Normalised(Thud(180.0, 110.0, 0.5, 0.06, 0.04));
  MixAt(s, Normalised(NoiseBurst(0.05, 1200.0, 1.0, 0.01, SeedOf("finish_impact"))), 0, 0.3f);
  MixAtTime(s, Normalised(Chime(1567.98, 0.45)), 0.01, 0.35f);
  FinishOneShot(s, 0.65f, 0.001, 0.05);
  return s;
}

Signal BallCrash() {
  // A soft thud, then loose bits rattling to rest: each bounce quicker and quieter.
  Signal s = Normalised(Thud(120.0, 60.0, 0.8, 0.07, 0.06));
  MixAt(s, Normalised(NoiseBurst(0.15, 400.0, 0.7, 0.04, SeedOf("ball_crash"))), 0, 0.5f);
  Rng rng(SeedOf("ball_crash", 1));
  double at = 0.07, gap = 0.09;
  float gain = 0.5f;
  for (int k = 0; k < 11; ++k) {
    MixAtTime(s, Normalised(Click(rng.Range(1500.0, 3200.0), 0.06, rng.NextU64(), 0.004)), at, gain);
    MixAtTime(s, Normalised(Thud(rng.Range(500.0, 700.0), 450.0, 0.04, 0.008)), at, gain * 0.4f);
    at += gap;
    gap *= 0.82;
    gain *= 0.82f;
  }
  FinishOneShot(s, 0.65f, 0.001, 0.06);
  return s;
}

Signal BallRollLoop() {
  // A low, steady rumble: it plays pitched 2 to 3 times up, where it turns into a light roll.
  // Noise cannot repeat on its own, so the render runs past the loop and the head is crossfaded.
  constexpr std::size_t kLength = 2 * kRate;
  constexpr std::size_t kFade = kRate / 4;
  constexpr std::size_t kWarmUp = kRate / 2;  // the filters settle before the part we keep
  const std::uint64_t seed = SeedOf("ball_roll_loop");
  BrownNoise rumble(seed), resonance(seed + 1);
  PinkNoise grain(seed + 2);
  Biquad rumbleLow(Biquad::Kind::Lowpass, 260.0, 0.7, kRate);
  Biquad resonanceBand(Biquad::Kind::Bandpass, 110.0, 2.0, kRate);
  Biquad grainBand(Biquad::Kind::Bandpass, 900.0, 0.8, kRate);
  Signal render = SilenceSamples(kWarmUp + kLength + kFade);
  for (std::size_t i = 0; i < render.size(); ++i) {
    // Twelve wobbles per loop, so the wobble repeats exactly with it.
    const double roll = 1.0 + 0.18 * std::sin(kTwoPi * 6.0 * render.TimeAt(i));
    const double x = rumbleLow.Process(rumble.Next()) + 0.6 * resonanceBand.Process(resonance.Next()) +
                     0.12 * grainBand.Process(grain.Next());
    render[i] = static_cast<float>(x * roll);
  }
  Signal settled;
  settled.samples.assign(render.samples.begin() + kWarmUp, render.samples.end());
  Signal loop = SeamlessLoop(settled, kLength, kFade, Crossfade::EqualPower);
  FinishLoop(loop, 0.5f);
  return loop;
}

}  // namespace sfxgen
