// Menu and dialog sounds: clicks, pop-up swooshes, beeps and pings.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

Signal ButtonClick();
Signal PopupIn();
Signal PopupOut();
Signal MenuSwipe();
Signal ErrorBuzz();
Signal CountdownBeep();
Signal CountdownGo();
Signal NotificationPing();
// One tick and its silence; the game loops it while a counter runs up.
Signal ProgressTick();

}  // namespace sfxgen
