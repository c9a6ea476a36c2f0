// Board sounds: tiles sliding and stopping, switches, toggles and the level-end fly-away.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

Signal TileSlide();
Signal TileStop();
Signal TileSlideIce();
Signal SwitchTurn();
Signal ToggleClack();
Signal BoardFlyAway();

}  // namespace sfxgen
