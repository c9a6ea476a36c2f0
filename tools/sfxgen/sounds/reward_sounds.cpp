// Reward sounds.
#include "tools/sfxgen/sounds/reward_sounds.h"

#include <cmath>

#include "tools/sfxgen/sounds/sparkle.h"
#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

// Renders short reward clips by layering chimes, thuds, clicks and filtered noise in one buffer,
// which FinishOneShot then fades and brings to the clip's final peak. Layers are normalised before
// they are mixed, so the mix gains set the balance between them whatever each voice's raw level.
// Noise and glitter take their seeds from fixed names, which makes a clip come out the same on
// each run.
Signal RewardDing() {
  Signal s = Normalised(Chime(1318.51, 1.0));
  MixAt(s, Normalised(Chime(2637.02, 0.5, 0.4)), 0, 0.2f);
  FinishOneShot(s, 0.6f, 0.001, 0.08);
  return s;
}

Signal StarPop(int star) {
  // C6, E6, G6: the three stars climb a major chord.
  const double pitches[] = {1046.50, 1318.51, 1567.98};
  // Out-of-range stars are clamped before indexing: 0 plays as star 1 (index 0) and 5 as star 3
  // (index 2).
  const double hz = pitches[(star < 1 ? 1 : star > 3 ? 3 : star) - 1];
  Signal s = Silence(0.5);
  MixAt(s, Normalised(Thud(hz * 0.35, hz * 0.7, 0.06, 0.018, 0.025)), 0, 0.55f);
  MixAtTime(s, Normalised(Chime(hz, 0.46)), 0.012, 1.0f);
  MixAtTime(s, Normalised(Chime(hz * 2.0, 0.25, 0.3)), 0.04, 0.18f);
  FinishOneShot(s, 0.6f, 0.001, 0.05);
  return s;
}

Signal KeyCollected() {
  Signal s = Silence(0.85);
  const double notes[] = {783.99, 1174.66, 1567.98};  // G5 D6 G6
  // The last note starts at 0.16 s and ends at 0.76 s, inside the 0.85 s buffer, so the mix never
  // lengthens the clip.
  for (int n = 0; n < 3; ++n) MixAtTime(s, Normalised(Chime(notes[n], 0.6)), 0.08 * n, n == 2 ? 1.0f : 0.75f);
  AddSparkle(s, 7, 0.05, 0.55, 2600.0, 4200.0, 0.14f, SeedOf("key_collected"));
  FinishOneShot(s, 0.6f, 0.001, 0.08);
  return s;
}

Signal PadlockOpen() {
  Signal s = Silence(0.7);
  const std::uint64_t seed = SeedOf("padlock_open");
  // The shackle's two metal clicks, then a small bright "free" chime.
  MixAt(s, Normalised(Click(2400.0, 0.1, seed, 0.008)), 0, 0.8f);
  MixAt(s, Normalised(Thud(620.0, 420.0, 0.08, 0.018)), 0, 0.3f);
  // Offsetting the seed gives this click, and the noise burst under it, different random samples
  // from the first click.
  MixAtTime(s, Normalised(Click(1700.0, 0.12, seed + 1, 0.01)), 0.09, 0.9f);
  MixAtTime(s, Normalised(NoiseBurst(0.05, 3000.0, 2.0, 0.008, seed + 2)), 0.09, 0.25f);
  MixAtTime(s, Normalised(Chime(1567.98, 0.45)), 0.17, 0.5f);
  MixAtTime(s, Normalised(Chime(2093.0, 0.4)), 0.23, 0.4f);
  FinishOneShot(s, 0.6f, 0.001, 0.06);
  return s;
}

Signal GiftBoxRumble() {
  // A box shaken in the hand: low tumble with cardboard knocks.
  Signal s = Silence(0.45);
  BrownNoise noise(SeedOf("gift_box_rumble"));
  Biquad low(Biquad::Kind::Lowpass, 260.0, 0.8, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // The tumble's level swings between 0.2 and 1.0, sixteen times a second.
    const double shake = 0.6 + 0.4 * std::sin(kTwoPi * 16.0 * t);
    s[i] = static_cast<float>(low.Process(noise.Next()) * shake * Swell(t, 0.05, s.seconds()));
  }
  // The tumble gets a known level before the knocks go in, so their gains of 0.3 to 0.6 are
  // relative to it.
  Normalise(s, 0.7f);
  Rng rng(SeedOf("gift_box_rumble", 1));
  // Gaps of 30 to 55 ms give 7 to 13 knocks; the latest starts before 0.38 s and ends before 0.42
  // s, within the 0.45 s clip.
  for (double at = 0.01; at < 0.38; at += rng.Range(0.03, 0.055)) {
    const Signal knock = Normalised(NoiseBurst(0.04, rng.Range(700.0, 1100.0), 3.0, 0.008, rng.NextU64()));
    MixAtTime(s, knock, at, static_cast<float>(rng.Range(0.3, 0.6)));
  }
  FinishOneShot(s, 0.55f, 0.005, 0.05);
  return s;
}

Signal GiftBoxBoom() {
  // The 0.7 s thud sets the clip's length, as both layers mixed over it are shorter.
  Signal s = Normalised(Thud(170.0, 65.0, 0.7, 0.17, 0.15));
  MixAt(s, Normalised(NoiseBurst(0.25, 320.0, 0.7, 0.06, SeedOf("gift_box_boom"))), 0, 0.45f);
  MixAt(s, Normalised(Whoosh(1400.0, 400.0, 0.35, 0.8, SeedOf("gift_box_boom", 1), 0.15)), 0, 0.3f);
  FinishOneShot(s, 0.7f, 0.001, 0.08);
  return s;
}

Signal GiftBoxOpen() {
  // Lid pop, a quick climb of bells and glitter: the prize is out.
  Signal s = Silence(1.15);
  MixAt(s, Normalised(Thud(280.0, 700.0, 0.07, 0.025, 0.03)), 0, 0.6f);
  const double notes[] = {1046.50, 1318.51, 1567.98, 2093.0};
  for (int n = 0; n < 4; ++n) {
    const double length = n == 3 ? 0.9 : 0.45;
    // Starts fall at 0.03, 0.09, 0.15 and 0.21 s; the long last bell ends at 1.11 s, just inside
    // the buffer.
    MixAtTime(s, Normalised(Chime(notes[n], length)), 0.03 + 0.06 * n, n == 3 ? 1.0f : 0.7f);
  }
  AddSparkle(s, 10, 0.15, 0.8, 2400.0, 4500.0, 0.15f, SeedOf("gift_box_open"));
  FinishOneShot(s, 0.65f, 0.001, 0.1);
  return s;
}

Signal ItemLand() {
  Signal s = Normalised(Thud(500.0, 900.0, 0.2, 0.03, 0.02));
  MixAtTime(s, Normalised(Chime(1760.0, 0.18)), 0.01, 0.3f);
  FinishOneShot(s, 0.5f, 0.001, 0.03);
  return s;
}

}  // namespace sfxgen
