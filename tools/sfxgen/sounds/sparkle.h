// A scatter of tiny high chimes, the glitter laid over reward sounds.
#pragma once

#include <cstdint>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// `count` chimes between `from` and `to` seconds, pitches between lowHz and highHz.
void AddSparkle(Signal& s, int count, double from, double to, double lowHz, double highHz, float gain,
                std::uint64_t seed);

}  // namespace sfxgen
