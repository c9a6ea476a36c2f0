// The win fanfares: a short one per level, a longer one when a pack is complete.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

Signal LevelWonFanfare();
Signal PackCompleteFanfare();

}  // namespace sfxgen
