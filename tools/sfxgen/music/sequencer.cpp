// Two-period rendering of note lists.
#include "tools/sfxgen/music/sequencer.h"

#include <map>
#include <tuple>
#include <utility>

#include "tools/sfxgen/synth/oscillators.h"

namespace sfxgen {

// Places each note twice, one period apart, in a buffer of two periods. A sound is rendered on
// first use and then looked up by pitch, length and variant; step and gain stay out of the key
// because they are applied at mixing.
Signal RenderTwoPeriods(const LoopGrid& grid, const std::vector<Note>& notes, const Voice& voice) {
  Signal out = SilenceSamples(2 * grid.period());
  std::map<std::tuple<double, int, int>, Signal> rendered;
  for (const Note& note : notes) {
    const auto key = std::make_tuple(note.midi, note.length, note.variant);
    auto it = rendered.find(key);
    if (it == rendered.end()) {
      // At unit peak, so the note's gain alone sets its level.
      Signal fresh = Normalised(voice(note, MidiToHz(note.midi), note.length * grid.stepSeconds()));
      it = rendered.emplace(key, std::move(fresh)).first;
    }
    const Signal& sound = it->second;
    const std::size_t at = grid.stepSamples * static_cast<std::size_t>(note.step);
    MixAt(out, sound, at, note.gain, false);
    // On a 128-step grid, a sound of 12 steps starting at step 120 rings 4 steps into this second
    // period.
    MixAt(out, sound, at + grid.period(), note.gain, false);
  }
  return out;
}

// Samples are visited strictly in order, because the step may carry filter or delay state.
void Process(Signal& s, const std::function<float(float)>& step) {
  for (float& x : s.samples) x = step(x);
}

}  // namespace sfxgen
