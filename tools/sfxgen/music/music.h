// The two music loops.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Calm, about 32 s; loops to the sample.
Signal MenuMusicLoop();
// Lighter and quicker, about 38 s; loops to the sample.
Signal GameMusicLoop();

}  // namespace sfxgen
