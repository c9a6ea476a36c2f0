// Notes on a step grid, rendered so the result loops to the sample.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

struct LoopGrid {
  std::size_t stepSamples;  // a whole number of samples per step keeps the loop length exact
  int steps;
  std::size_t period() const { return stepSamples * static_cast<std::size_t>(steps); }
  double stepSeconds() const { return static_cast<double>(stepSamples) / kRate; }
};

struct Note {
  int step;
  int length;  // in steps
  double midi;
  float gain;
  int variant = 0;  // picks a noise seed for unpitched voices
};

// Renders one note; seconds is the held length, the voice adds its own release. Its sound may depend
// only on the note's pitch, length and variant: equal notes are rendered once and reused.
using Voice = std::function<Signal(const Note& note, double hz, double seconds)>;

// The notes laid into two periods back to back (each sound rendered at unit peak, scaled by the note's
// gain and placed in both). Effects run
// over the whole; the second period then holds, at its start, the tails of the first period's last
// notes: exactly what follows the loop's end when it plays round.
Signal RenderTwoPeriods(const LoopGrid& grid, const std::vector<Note>& notes, const Voice& voice);

// A simple processor applied in place, sample by sample.
void Process(Signal& s, const std::function<float(float)>& step);

}  // namespace sfxgen
