// Reward sounds: dings, star pops, keys, the padlock and the gift boxes.
#pragma once

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

Signal RewardDing();
// star is 1, 2 or 3; each pops a step higher.
Signal StarPop(int star);
Signal KeyCollected();
Signal PadlockOpen();
Signal GiftBoxRumble();
Signal GiftBoxBoom();
Signal GiftBoxOpen();
Signal ItemLand();

}  // namespace sfxgen
