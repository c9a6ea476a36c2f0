// The menu loop: slow pads in F major, a soft plucked arpeggio, a round bass and a few bells.
#include <vector>

#include "tools/sfxgen/music/instruments.h"
#include "tools/sfxgen/music/mixdown.h"
#include "tools/sfxgen/music/music.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

namespace {

struct Bar {
  std::vector<double> pad;  // midi notes, bottom up
  double bass;
};

// One chord per 4 s bar: Fmaj7 Am7 Dm7 Bbmaj7 Fmaj7 Gm7 Bbmaj7 Csus, back round to F.
const std::vector<Bar> kBars = {
    {{53, 57, 60, 64}, 41}, {{52, 55, 57, 60}, 45}, {{53, 57, 60, 62}, 38}, {{53, 57, 58, 62}, 46},
    {{53, 57, 60, 64}, 41}, {{53, 55, 58, 62}, 43}, {{53, 57, 58, 62}, 46}, {{55, 58, 60, 65}, 48},
};
constexpr int kStepsPerBar = 16;

std::vector<Note> PadNotes() {
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b)
    for (double m : kBars[b].pad) notes.push_back({b * kStepsPerBar, kStepsPerBar, m, 0.3f});
  return notes;
}

std::vector<Note> ArpNotes() {
  // Eighths over the chord an octave up; the last index is the bottom note an octave higher still.
  const int order[8] = {0, 2, 1, 3, 2, 4, 3, 1};
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b) {
    const std::vector<double>& pad = kBars[b].pad;
    for (int e = 0; e < 8; ++e) {
      const int k = order[e];
      const double m = (k < 4 ? pad[k] : pad[0] + 12.0) + 12.0;
      notes.push_back({b * kStepsPerBar + 2 * e, 2, m, e == 0 ? 0.6f : 0.45f});
    }
  }
  return notes;
}

std::vector<Note> BassNotes() {
  std::vector<Note> notes;
  for (int b = 0; b < static_cast<int>(kBars.size()); ++b) {
    notes.push_back({b * kStepsPerBar, 9, kBars[b].bass, 0.7f});
    notes.push_back({b * kStepsPerBar + 10, 5, kBars[b].bass + 7.0, 0.5f});
  }
  return notes;
}

std::vector<Note> BellNotes() {
  // A sparse answer in the first half, a small tune in the second.
  return {{1 * 16 + 8, 4, 88, 0.5f},  {3 * 16 + 8, 4, 86, 0.5f},  {4 * 16 + 0, 4, 81, 0.8f},
          {4 * 16 + 6, 4, 84, 0.7f},  {4 * 16 + 12, 4, 88, 0.7f}, {5 * 16 + 0, 4, 86, 0.8f},
          {5 * 16 + 8, 4, 84, 0.7f},  {5 * 16 + 12, 4, 82, 0.6f}, {6 * 16 + 0, 4, 81, 0.8f},
          {6 * 16 + 6, 4, 77, 0.7f},  {6 * 16 + 12, 4, 86, 0.6f}, {7 * 16 + 0, 4, 84, 0.8f},
          {7 * 16 + 8, 4, 79, 0.7f},  {7 * 16 + 12, 4, 76, 0.5f}};
}

}  // namespace

Signal MenuMusicLoop() {
  const LoopGrid grid{5512, static_cast<int>(kBars.size()) * kStepsPerBar};  // ~60 bpm sixteenths
  const Signal pads = RenderTwoPeriods(grid, PadNotes(), [](const Note&, double hz, double held) {
    return PadVoice(hz, held, 0.9, 1.8);
  });
  const Signal arp = RenderTwoPeriods(grid, ArpNotes(), [](const Note&, double hz, double) {
    return Pluck(hz, 2.0, 0.55, 0.55);
  });
  const Signal bass = RenderTwoPeriods(grid, BassNotes(), [](const Note&, double hz, double held) {
    return BassVoice(hz, held);
  });
  const Signal bells = RenderTwoPeriods(grid, BellNotes(), [](const Note&, double hz, double) {
    return Chime(hz, 2.2, 0.6);
  });
  return MixLoop(grid,
                 {{pads, 0.36f, 0.0f, 0.6f}, {arp, 0.55f, 0.35f, 0.5f}, {bass, 0.42f, 0.0f, 0.1f}, {bells, 0.22f, 0.4f, 0.8f}},
                 {6, 0.35f, 0.75f, 0.8f});
}

}  // namespace sfxgen
