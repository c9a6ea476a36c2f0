// Loop mixdown: echo and room buses, DC removal, then the last period.
#include "tools/sfxgen/music/mixdown.h"

#include "tools/sfxgen/synth/effects.h"
#include "tools/sfxgen/synth/filters.h"
#include "tools/sfxgen/synth/mastering.h"

namespace sfxgen {

// Sums the tracks into a dry bus and two send buses, runs the effects over both periods and keeps
// the second, whose start already carries the tails of the first. The echo must be processed
// before it is fed to the room, and the room before the final sum.
Signal MixLoop(const LoopGrid& grid, const std::vector<Track>& tracks, const MixSettings& settings) {
  const std::size_t length = 2 * grid.period();
  Signal dry = SilenceSamples(length), echoBus = SilenceSamples(length), roomBus = SilenceSamples(length);
  for (const Track& t : tracks) {
    MixAt(dry, t.twoPeriods, 0, t.level, false);
    MixAt(echoBus, t.twoPeriods, 0, t.level * t.echoSend, false);
    MixAt(roomBus, t.twoPeriods, 0, t.level * t.roomSend, false);
  }
  // The delay is a whole number of steps, so repeats land on the grid: 6 steps of 5512 samples
  // give 33072.
  FeedbackDelay echo(grid.stepSamples * static_cast<std::size_t>(settings.echoSteps), settings.echoFeedback, 0.4f);
  Process(echoBus, [&echo](float x) { return echo.Process(x); });
  MixAt(roomBus, echoBus, 0, 0.5f, false);  // echoes sit in the same room
  Reverb room(kRate, settings.roomSize, 0.5f);
  Process(roomBus, [&room](float x) { return room.Process(x); });
  MixAt(dry, echoBus, 0, 1.0f, false);
  MixAt(dry, roomBus, 0, 1.0f, false);
  // The blocker carries state, so it runs before the cut and has a full period to settle.
  DcBlocker dc(kRate);
  Process(dry, [&dc](float x) { return dc.Process(x); });
  Signal loop = KeepLastPeriod(dry, grid.period());
  FinishLoop(loop, settings.peak);
  return loop;
}

}  // namespace sfxgen
