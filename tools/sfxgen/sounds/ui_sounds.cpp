// Menu and dialog sounds.
#include "tools/sfxgen/sounds/ui_sounds.h"

#include <cmath>

#include "tools/sfxgen/synth/envelopes.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

namespace {

// A sine whose pitch glides, inside a swell: the tonal core of the soft swooshes.
Signal GlideTone(double fromHz, double toHz, double seconds, double peakAt) {
  Signal s = Silence(seconds);
  Phase phase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    // The phase is accumulated because the pitch moves: computing sin(2 pi f t) from the current
    // pitch would bend the glide. peakAt is a fraction of the length, so 0.6 of 0.28 s peaks at
    // 0.168 s.
    s[i] = static_cast<float>(SineWave(phase.Advance(GlideHz(fromHz, toHz, t, seconds), s.rate)) *
                              Swell(t, seconds * peakAt, seconds));
  }
  return s;
}

// A steady beep: fundamental with a little octave, held then released.
Signal Beep(double hz, double held, double release, double octave) {
  const Adsr env{0.004, 0.06, 0.8, release};
  // The extra 10 ms leaves room after the release has reached zero; held 0.10 and release 0.05
  // make a 0.16 s clip.
  Signal s = Silence(held + release + 0.01);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = s.TimeAt(i);
    const double tone = std::sin(kTwoPi * hz * t) + octave * std::sin(kTwoPi * 2.0 * hz * t);
    s[i] = static_cast<float>(env.At(t, held) * tone);
  }
  return s;
}

}  // namespace

Signal ButtonClick() {
  Signal s = Silence(0.07);
  MixAt(s, Normalised(Thud(1400.0, 900.0, 0.07, 0.010, 0.012)), 0, 0.8f);
  MixAt(s, Normalised(Click(3200.0, 0.05, SeedOf("button_click"), 0.003)), 0, 0.35f);
  FinishOneShot(s, 0.5f, 0.001, 0.015);
  return s;
}

Signal PopupIn() {
  Signal s = Normalised(Whoosh(500.0, 2600.0, 0.28, 1.2, SeedOf("popup_in"), 0.6));
  // The tone shares the whoosh's length and peak position, so both swell together. It needs no
  // normalising, since a sine under a swell stays within 1.
  MixAt(s, GlideTone(380.0, 760.0, 0.28, 0.6), 0, 0.18f);
  FinishOneShot(s, 0.45f, 0.005, 0.03);
  return s;
}

Signal PopupOut() {
  Signal s = Normalised(Whoosh(2600.0, 480.0, 0.26, 1.2, SeedOf("popup_out"), 0.35));
  // Pitch runs the opposite way to PopupIn, and the peak comes early, at 0.091 s.
  MixAt(s, GlideTone(760.0, 380.0, 0.26, 0.35), 0, 0.18f);
  FinishOneShot(s, 0.45f, 0.005, 0.03);
  return s;
}

Signal MenuSwipe() {
  Signal s = Normalised(Whoosh(700.0, 1900.0, 0.22, 0.9, SeedOf("menu_swipe"), 0.45));
  FinishOneShot(s, 0.4f, 0.005, 0.03);
  return s;
}

Signal ErrorBuzz() {
  // Two low, rounded notes stepping down: "not that", without a harsh buzz.
  Signal s = Silence(0.38);
  const double starts[] = {0.0, 0.17};
  const double pitches[] = {220.0, 185.0};
  for (int n = 0; n < 2; ++n) {
    Signal note = Silence(0.2);
    // Held for 0.12 s with a 0.05 s release, the first note reaches zero at 0.17 s, exactly when
    // the second starts.
    const Adsr env{0.008, 0.05, 0.7, 0.05};
    Phase phase;
    // Phase and filter are created anew for each note, so no ringing from the first carries into
    // the second.
    Biquad soften(Biquad::Kind::Lowpass, 900.0, 0.7, note.rate);
    for (std::size_t i = 0; i < note.size(); ++i) {
      const double t = note.TimeAt(i);
      // PulseWave smooths its edges over one sample's phase step, so dt must match the step
      // Advance takes: 220 / 22050 is about 0.01 cycle.
      const double dt = pitches[n] / note.rate;
      const double p = phase.Advance(pitches[n], note.rate);
      const double tone = 0.5 * PulseWave(p, dt, 0.5) + 0.6 * SineWave(p);
      // The envelope comes after the filter, so the filter's ringing is also silenced by the
      // release.
      note[i] = static_cast<float>(soften.Process(static_cast<float>(tone)) * env.At(t, 0.12));
    }
    MixAtTime(s, note, starts[n]);
  }
  FinishOneShot(s, 0.32f, 0.003, 0.03);  // a steady tone: lower peak for the same loudness
  return s;
}

Signal CountdownBeep() {
  Signal s = Beep(880.0, 0.10, 0.05, 0.18);
  FinishOneShot(s, 0.4f, 0.002, 0.01);
  return s;
}

Signal CountdownGo() {
  Signal s = Beep(1760.0, 0.22, 0.2, 0.12);
  // The chime's 0.42 s fits inside the beep's 0.43 s, so the clip does not grow.
  MixAt(s, Normalised(Chime(1760.0, 0.42, 0.8)), 0, 0.35f);
  FinishOneShot(s, 0.45f, 0.002, 0.03);
  return s;
}

Signal NotificationPing() {
  Signal s = Silence(0.7);
  MixAtTime(s, Normalised(Chime(987.77, 0.5)), 0.0, 0.8f);
  MixAtTime(s, Normalised(Chime(1318.51, 0.6)), 0.09, 1.0f);
  FinishOneShot(s, 0.55f, 0.002, 0.05);
  return s;
}

Signal ProgressTick() {
  Signal s = SilenceSamples(1323);  // 60 ms: about sixteen ticks a second when looped
  // Growth is off here and below because the loop's timing depends on the buffer staying at
  // exactly 1323 samples.
  MixAt(s, Normalised(Click(2600.0, 0.03, SeedOf("progress_tick"), 0.003)), 0, 0.7f, false);
  MixAt(s, Normalised(Thud(1900.0, 1500.0, 0.025, 0.004, 0.01)), 0, 0.4f, false);
  FinishOneShot(s, 0.4f, 0.0005, 0.01);
  return s;
}

}  // namespace sfxgen
