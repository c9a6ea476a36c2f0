// Ball sounds: springs, portals, finishing, crashing and the rolling loop.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

Signal SpringBoing();
Signal PortalWhoosh();
Signal FinishImpact();
Signal BallCrash();
// Two seconds that loop seamlessly; the game plays it pitched up as the ball speeds up.
Signal BallRollLoop();

}  // namespace sfxgen
