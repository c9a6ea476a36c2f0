// The game loop: C major at about 100 bpm, pluck arpeggio, bouncing bass, marimba tune, soft drums.
#include <vector>

#include "tools/sfxgen/music/instruments.h"
#include "tools/sfxgen/music/mixdown.h"
#include "tools/sfxgen/music/music.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

namespace {

// Composes a sixteen-bar loop as lists of notes on a grid of sixteenth steps, then renders each
// part with its own voice and mixes the parts. Pads, arpeggio and bass are derived from the chord
// table, so changing a chord moves all three, while the main tune is written out note by note and
// must be changed by hand to match. GameMusicLoop passes one grid to every part and to the mix,
// which keeps them in step.
struct Bar {
  std::vector<double> pad;
  double bass;
};

// Each chord holds MIDI notes from low to high, then the bass note. The arpeggio and the quiet
// tune notes index up to the fourth, so a chord needs at least four.
const Bar kC{{55, 60, 64, 67}, 48};
const Bar kG{{55, 59, 62, 67}, 43};
const Bar kAm{{57, 60, 64, 69}, 45};
const Bar kF{{57, 60, 65, 69}, 41};
const Bar kEm{{55, 59, 64, 67}, 40};
const Bar kDm{{57, 62, 65, 69}, 50};
// Sixteen bars, ending on G so the loop falls back onto C.
const std::vector<Bar> kBars = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kEm, kF, kC, kDm, kF, kG, kG};
constexpr int kStepsPerBar = 16;

std::vector<Note> PadNotes() {
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b)
    for (double m : kBars[b].pad) notes.push_back({b * kStepsPerBar, kStepsPerBar, m, 0.25f});
  return notes;
}

std::vector<Note> ArpNotes() {
  // Uneven gaps between the steps give a syncopated rhythm. The order climbs and falls through the
  // chord an octave above the pad: a C bar plays 67, 72, 76, 79, 76, 72, 76, 79.
  const int steps[8] = {0, 2, 3, 6, 8, 10, 11, 14};
  const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b)
    for (int e = 0; e < 8; ++e)
      notes.push_back({b * kStepsPerBar + steps[e], 1, kBars[b].pad[order[e]] + 12.0, e % 4 == 0 ? 0.55f : 0.4f});
  return notes;
}

std::vector<Note> BassNotes() {
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b) {
    const int at = b * kStepsPerBar;
    const double root = kBars[b].bass;
    notes.push_back({at, 5, root, 0.7f});
    notes.push_back({at + 6, 2, root, 0.5f});
    // Seven semitones up is the fifth and twelve the octave, so a C bar plays 48, 48, 55, 60.
    notes.push_back({at + 8, 5, root + 7.0, 0.6f});
    notes.push_back({at + 14, 2, root + 12.0, 0.45f});
  }
  return notes;
}

std::vector<Note> TuneNotes() {
  // {bar, step, midi}: the tune plays in bars 5-8 and 13-16; the other bars get one soft note.
  struct N {
    int bar, step;
    double midi;
  };
  // Bars count from 0 here, so 4 means the fifth bar. {5, 4, 79} starts at step 5 * 16 + 4 = 84.
  const N tune[] = {{4, 0, 76},   {4, 3, 79},   {4, 6, 84},   {4, 10, 83},  {4, 12, 79},  {5, 0, 83},
                    {5, 4, 79},   {5, 8, 74},   {5, 12, 79},  {6, 0, 81},   {6, 3, 84},   {6, 6, 81},
                    {6, 10, 77},  {6, 14, 79},  {7, 0, 79},   {7, 6, 74},   {7, 8, 71},   {7, 12, 77},
                    {12, 0, 77},  {12, 3, 81},  {12, 6, 86},  {12, 10, 84}, {12, 12, 81}, {13, 0, 84},
                    {13, 4, 81},  {13, 8, 77},  {13, 12, 81}, {14, 0, 83},  {14, 3, 86},  {14, 6, 83},
                    {14, 10, 79}, {15, 0, 79},  {15, 4, 81},  {15, 8, 83},  {15, 12, 86}};
  std::vector<Note> notes;
  for (const N& n : tune) notes.push_back({n.bar * kStepsPerBar + n.step, 2, n.midi, 0.8f});
  const int quiet[] = {0, 1, 2, 3, 8, 9, 10, 11};
  // The bars without tune get the chord's top note an octave up: 67 + 12 = 79 in the first bar.
  for (int b : quiet) notes.push_back({b * kStepsPerBar, 4, kBars[b].pad[3] + 12.0, 0.4f});
  return notes;
}

struct Hits {
  std::vector<Note> kick, shaker, rim;
};

Hits DrumNotes() {
  Hits h;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b) {
    const int at = b * kStepsPerBar;
    h.kick.push_back({at, 1, 0, 0.8f});
    h.kick.push_back({at + 8, 1, 0, 0.6f});
    // Eight shaker grains in turn keep the offbeats from sounding like one sample repeated.
    for (int s : {2, 6, 10, 14}) h.shaker.push_back({at + s, 1, 0, 0.7f, static_cast<int>(h.shaker.size() % 8)});
    // The list's size picks the grain and keeps counting across bars. With six hits a bar, the
    // second bar starts at grain 6.
    for (int s : {4, 12}) h.shaker.push_back({at + s, 1, 0, 0.35f, static_cast<int>(h.shaker.size() % 8)});
    // The rim plays only in the bars that carry the tune, so moving the tune means changing this
    // range too.
    const bool busy = (b >= 4 && b < 8) || b >= 12;
    if (busy)
      for (int s : {4, 12}) h.rim.push_back({at + s, 1, 0, 0.6f, s / 4});
  }
  return h;
}

}  // namespace

Signal GameMusicLoop() {
  // Sixteen bars of sixteen steps make 256 steps.
  const LoopGrid grid{3308, static_cast<int>(kBars.size()) * kStepsPerBar};  // ~100 bpm sixteenths
  const Signal pads = RenderTwoPeriods(grid, PadNotes(), [](const Note&, double hz, double held) {
    return PadVoice(hz, held, 0.35, 1.0);
  });
  const Signal arp = RenderTwoPeriods(grid, ArpNotes(), [](const Note&, double hz, double) {
    return Pluck(hz, 1.2, 0.5, 0.35);
  });
  const Signal bass = RenderTwoPeriods(grid, BassNotes(), [](const Note&, double hz, double held) {
    return BassVoice(hz, held);
  });
  const Signal tune = RenderTwoPeriods(grid, TuneNotes(), [](const Note&, double hz, double) {
    return MarimbaVoice(hz);
  });
  const Hits hits = DrumNotes();
  const Signal kick = RenderTwoPeriods(grid, hits.kick, [](const Note&, double, double) { return KickVoice(); });
  const Signal shaker = RenderTwoPeriods(grid, hits.shaker, [](const Note& n, double, double) {
    // The seed comes from the variant alone, so hits that share a variant share a seed.
    return ShakerVoice(SeedOf("shaker", static_cast<std::uint64_t>(n.variant)));
  });
  const Signal rim = RenderTwoPeriods(grid, hits.rim, [](const Note& n, double, double) {
    return RimVoice(SeedOf("rim", static_cast<std::uint64_t>(n.variant)));
  });
  return MixLoop(grid,
                 {{pads, 0.2f, 0.0f, 0.5f},
                  {arp, 0.42f, 0.3f, 0.4f},
                  {bass, 0.42f, 0.0f, 0.05f},
                  {tune, 0.45f, 0.25f, 0.4f},
                  {kick, 0.38f, 0.0f, 0.05f},
                  {shaker, 0.1f, 0.0f, 0.3f},
                  {rim, 0.08f, 0.0f, 0.4f}},
                 {6, 0.25f, 0.6f, 0.8f});
}

}  // namespace sfxgen
