// Glitter of small chimes at seeded times and pitches.
#include "tools/sfxgen/sounds/sparkle.h"

#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

// Scatters short chimes over an existing signal, drawing each one's time, pitch and level in that
// order from a single seeded generator, so raising the count keeps the earlier chimes unchanged.
void AddSparkle(Signal& s, int count, double from, double to, double lowHz, double highHz, float gain,
                std::uint64_t seed) {
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    const double at = rng.Range(from, to);
    const double hz = rng.Range(lowHz, highHz);
    const float level = gain * static_cast<float>(rng.Range(0.5, 1.0));
    // With growth off, a chime running past the end is cut, so the clip keeps its length.
    MixAt(s, Normalised(Chime(hz, 0.18, 0.3)), ToSamples(at, s.rate), level, false);
  }
}

}  // namespace sfxgen
