// The last steps of every clip: DC removal, level and click-free edges; and exact loop making.
#pragma once

#include <cstddef>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// High-passes out DC, fades both edges to zero and sets the peak.
void FinishOneShot(Signal& s, float peak, double fadeIn = 0.002, double fadeOut = 0.02);

// Subtracts the mean (a constant, so the loop join is kept) and sets the peak.
void FinishLoop(Signal& s, float peak);

// The last `period` samples: for a signal rendered over two or more periods, the part where every
// filter, echo and ringing note is already in its steady state, so it repeats exactly.
Signal KeepLastPeriod(const Signal& s, std::size_t period);

enum class Crossfade { Linear, EqualPower };
// A loop of `length` samples cut from a signal at least `length + fade` long: its head is crossfaded
// with what follows the loop end, so playing it round joins without a step. Linear suits signals that
// are already periodic, EqualPower suits noise.
Signal SeamlessLoop(const Signal& s, std::size_t length, std::size_t fade, Crossfade shape);

}  // namespace sfxgen
