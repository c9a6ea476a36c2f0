// Toy car sounds.
#include "tools/sfxgen/sounds/car_sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/sounds/engine_voice.h"
#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

Signal CarEngineLoop() {
  constexpr std::size_t kLength = 2 * kRate;
  // Every rate here makes a whole number of cycles in two seconds (motor 150 Hz, whine 675 Hz,
  // putter 25 Hz, wobble 1.5 Hz), so the tone repeats by itself; rendering two loops and keeping
  // the second lets the filter settle too.
  Signal tone = SilenceSamples(2 * kLength);
  EngineVoice motor(kRate);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const double wobble = 1.0 + 0.008 * std::sin(kTwoPi * 1.5 * tone.TimeAt(i));
    tone[i] = motor.Next(150.0 * wobble, 25.0);
  }
  Signal loop = KeepLastPeriod(tone, kLength);
  Normalise(loop, 1.0f);

  // A little mechanical rustle, crossfaded round like any noise loop.
  constexpr std::size_t kFade = kRate / 4;
  Signal rustle = SilenceSamples(kLength + kFade + kRate / 4);
  BrownNoise noise(SeedOf("car_engine_loop"));
  Biquad band(Biquad::Kind::Bandpass, 500.0, 0.8, kRate);
  for (float& x : rustle.samples) x = band.Process(noise.Next());
  Signal settled;
  settled.samples.assign(rustle.samples.begin() + kRate / 4, rustle.samples.end());
  MixAt(loop, Normalised(SeamlessLoop(settled, kLength, kFade, Crossfade::EqualPower)), 0, 0.12f, false);
  FinishLoop(loop, 0.4f);  // it hums all the time the car drives: keep it under the effects
  return loop;
}

Signal CarStart() {
  // Three starter chugs, then the motor catches, revs up and settles near its running pitch.
  Signal s = Silence(1.0);
  const std::uint64_t seed = SeedOf("car_start");
  for (int k = 0; k < 3; ++k) {
    MixAtTime(s, Normalised(Thud(95.0, 70.0, 0.09, 0.025)), 0.09 * k, 0.45f);
    MixAtTime(s, Normalised(NoiseBurst(0.08, 350.0, 1.0, 0.02, seed + k)), 0.09 * k, 0.3f);
  }
  EngineVoice motor(s.rate);
  const std::size_t from = ToSamples(0.26);
  for (std::size_t i = from; i < s.size(); ++i) {
    const double t = s.TimeAt(i - from);
    const double rev = t < 0.3 ? GlideHz(60.0, 150.0, t, 0.3) : GlideHz(150.0, 105.0, t - 0.3, 0.35);
    const double level = std::min(1.0, t / 0.04) * (t < 0.3 ? 1.0 : 0.75);
    s[i] += static_cast<float>(0.8 * level * motor.Next(rev, rev / 6.0));
  }
  FinishOneShot(s, 0.55f, 0.002, 0.25);
  return s;
}

Signal TyreScreech() {
  // A rubbery squeal kept below the harsh band, with the jitter of a tyre slipping.
  Signal s = Silence(1.2);
  const std::uint64_t seed = SeedOf("tyre_screech");
  WhiteNoise hiss(seed), jitter(seed + 1), rough(seed + 2);
  OnePoleLowpass jitterSmooth(12.0, s.rate), roughSmooth(20.0, s.rate);
  Biquad hissBand(Biquad::Kind::Bandpass, 2200.0, 3.0, s.rate);
  Biquad top(Biquad::Kind::Lowpass, 3500.0, 0.7, s.rate);
  Phase squeal;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    const double hz = 1150.0 * (1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t) + 0.5 * jitterSmooth.Process(jitter.Next()));
    const double p = squeal.Advance(hz, s.rate);
    const double tone = SineWave(p) + 0.3 * SineWave(2.0 * p);
    const double grit = 0.8 + 2.0 * roughSmooth.Process(rough.Next());
    const double x = (0.7 * tone + 0.4 * hissBand.Process(hiss.Next()) * 4.0) * grit;
    s[i] = static_cast<float>(top.Process(static_cast<float>(x)) * Swell(t, 0.08, s.seconds()));
  }
  FinishOneShot(s, 0.4f, 0.004, 0.1);
  return s;
}

Signal CarCrash() {
  // Cartoon crunch: a thump, a crackle that thins out, a tinny clank and a few bits falling after.
  Signal s = Normalised(Thud(140.0, 60.0, 0.9, 0.08, 0.06));
  Scale(s, 0.8f);
  const std::uint64_t seed = SeedOf("car_crash");
  Signal crackle = Silence(0.6);
  Rng rng(seed);
  WhiteNoise noise(seed + 1);
  Biquad high(Biquad::Kind::Bandpass, 1800.0, 1.0, crackle.rate);
  Biquad mid(Biquad::Kind::Bandpass, 700.0, 1.0, crackle.rate);
  for (std::size_t i = 0; i < crackle.size(); ++i) {
    const double t = crackle.TimeAt(i);
    const double density = 0.3 * Decay(t, 0.12) + 0.01;
    const float impulse = rng.Uniform() < density ? noise.Next() : 0.0f;
    crackle[i] = static_cast<float>((high.Process(impulse) + mid.Process(impulse)) * Decay(t, 0.15));
  }
  FadeOut(crackle, 0.1);
  MixAt(s, Normalised(crackle), 0, 0.8f);
  MixAtTime(s, Normalised(Additive(420.0, 0.6, {{1.0, 1.0, 0.12}, {2.63, 0.6, 0.08}, {4.1, 0.4, 0.05}, {5.9, 0.2, 0.03}})),
            0.01, 0.45f);
  for (int k = 0; k < 4; ++k) {
    const double at = 0.3 + 0.08 * k + rng.Range(0.0, 0.04);
    MixAtTime(s, Normalised(Click(rng.Range(3000.0, 4000.0), 0.05, rng.NextU64(), 0.004)), at, 0.25f - 0.04f * k);
  }
  FinishOneShot(s, 0.7f, 0.001, 0.08);
  return s;
}

}  // namespace sfxgen
