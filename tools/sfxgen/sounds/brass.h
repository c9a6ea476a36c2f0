// A soft synth-brass note for fanfares.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Held for `held` seconds, then released over `release`; the filter opens on the attack like a horn.
Signal BrassNote(double hz, double held, double release);

}  // namespace sfxgen
