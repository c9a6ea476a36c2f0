// Mixes the tracks of a loop through a shared echo and room, and cuts the exact loop.
#pragma once

#include <vector>

#include "tools/sfxgen/music/sequencer.h"

namespace sfxgen {

struct Track {
  Signal twoPeriods;  // from RenderTwoPeriods
  float level;
  float echoSend;
  float roomSend;
};

struct MixSettings {
  int echoSteps;
  float echoFeedback;
  float roomSize;
  float peak;
};

Signal MixLoop(const LoopGrid& grid, const std::vector<Track>& tracks, const MixSettings& settings);

}  // namespace sfxgen
