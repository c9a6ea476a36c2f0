// Toy car sounds: the engine loop, starting up, tyre screech and the crash.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Two seconds that loop seamlessly; the game plays it pitched down (about 0.6 to 0.85).
Signal CarEngineLoop();
Signal CarStart();
Signal TyreScreech();
Signal CarCrash();

}  // namespace sfxgen
