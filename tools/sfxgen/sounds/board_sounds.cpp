// Board sounds.
#include "tools/sfxgen/sounds/board_sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/noise.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

Signal TileSlide() {
  // Wood on wood: a soft mid scrape with an uneven grain and a little body underneath. The game
  // stops it when the tile arrives, so it only needs to sound right from its start.
  Signal s = Silence(0.6);
  const std::uint64_t seed = SeedOf("tile_slide");
  PinkNoise scrape(seed);
  BrownNoise body(seed + 1);
  WhiteNoise grain(seed + 2);
  Biquad scrapeBand(Biquad::Kind::Bandpass, 750.0, 0.8, s.rate);
  Biquad scrapeTop(Biquad::Kind::Lowpass, 2200.0, 0.7, s.rate);
  Biquad bodyBand(Biquad::Kind::Bandpass, 190.0, 1.5, s.rate);
  OnePoleLowpass grainSmooth(28.0, s.rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    const double rough = 0.7 + 2.5 * grainSmooth.Process(grain.Next());
    const double x = scrapeTop.Process(scrapeBand.Process(scrape.Next())) * rough +
                     0.5 * bodyBand.Process(body.Next());
    s[i] = static_cast<float>(x * std::min(1.0, t / 0.02));
  }
  FinishOneShot(s, 0.4f, 0.004, 0.12);
  return s;
}

Signal TileStop() {
  Signal s = Normalised(Thud(240.0, 170.0, 0.2, 0.035, 0.02));
  MixAt(s, Normalised(Thud(560.0, 480.0, 0.1, 0.014)), 0, 0.35f);
  MixAt(s, Normalised(NoiseBurst(0.03, 1400.0, 1.0, 0.006, SeedOf("tile_stop"))), 0, 0.35f);
  FinishOneShot(s, 0.6f, 0.001, 0.03);
  return s;
}

Signal TileSlideIce() {
  // Ice: a smooth high hiss with faint glassy partials shimmering over it.
  Signal s = Silence(0.7);
  WhiteNoise hiss(SeedOf("tile_slide_ice"));
  Biquad low(Biquad::Kind::Highpass, 2800.0, 0.7, s.rate);
  Biquad band(Biquad::Kind::Bandpass, 5200.0, 1.2, s.rate);
  const double glass[] = {2637.02, 3520.0, 4698.64};
  const double shimmer[] = {7.0, 9.5, 12.0};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    double x = 0.6 * band.Process(low.Process(hiss.Next()));
    for (int k = 0; k < 3; ++k)
      x += 0.05 * (0.6 + 0.4 * std::sin(kTwoPi * shimmer[k] * t)) * std::sin(kTwoPi * glass[k] * t);
    s[i] = static_cast<float>(x * Swell(t, 0.04, s.seconds()));
  }
  FinishOneShot(s, 0.35f, 0.004, 0.06);
  return s;
}

Signal SwitchTurn() {
  // A ratchet of three small clicks, then the piece settles with a thunk.
  Signal s = Silence(0.3);
  const std::uint64_t seed = SeedOf("switch_turn");
  const float gains[] = {0.6f, 0.5f, 0.45f};
  for (int k = 0; k < 3; ++k)
    MixAtTime(s, Normalised(Click(2800.0 - 150.0 * k, 0.05, seed + k, 0.003)), 0.045 * k, gains[k]);
  MixAtTime(s, Normalised(Thud(420.0, 300.0, 0.12, 0.02)), 0.15, 0.5f);
  MixAtTime(s, Normalised(Click(1600.0, 0.08, seed + 9, 0.007)), 0.15, 0.6f);
  FinishOneShot(s, 0.55f, 0.001, 0.03);
  return s;
}

Signal ToggleClack() {
  // A hard wooden block: two inharmonic modes that die fast, and a short attack noise.
  Signal s = Additive(950.0, 0.16, {{1.0, 1.0, 0.025}, {2.31, 0.5, 0.012}, {3.9, 0.2, 0.006}}, 0.001);
  Normalise(s, 1.0f);
  MixAt(s, Normalised(NoiseBurst(0.02, 2500.0, 1.5, 0.003, SeedOf("toggle_clack"))), 0, 0.4f);
  FinishOneShot(s, 0.55f, 0.001, 0.03);
  return s;
}

Signal BoardFlyAway() {
  Signal s = Normalised(Whoosh(250.0, 3000.0, 0.9, 0.9, SeedOf("board_fly_away"), 0.7));
  Signal lift = Silence(0.9);
  Phase phase;
  for (std::size_t i = 0; i < lift.size(); ++i) {
    const double t = lift.TimeAt(i);
    lift[i] = static_cast<float>(SineWave(phase.Advance(GlideHz(200.0, 900.0, t, 0.9), lift.rate)) *
                                 Swell(t, 0.63, 0.9));
  }
  MixAt(s, lift, 0, 0.15f);
  FinishOneShot(s, 0.5f, 0.005, 0.05);
  return s;
}

}  // namespace sfxgen
