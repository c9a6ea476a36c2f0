// Win fanfares: brass lines over chords, a timpani-like low hit and a glitter tail, in a small room.
#include "tools/sfxgen/sounds/fanfares.h"

#include <vector>

#include "tools/sfxgen/sounds/brass.h"
#include "tools/sfxgen/sounds/sparkle.h"
#include "tools/sfxgen/synth/effects.h"
#include "tools/sfxgen/synth/mastering.h"
#include "tools/sfxgen/synth/oscillators.h"
#include "tools/sfxgen/synth/rng.h"
#include "tools/sfxgen/synth/voices.h"

namespace sfxgen {

namespace {

// Builds each fanfare in one fixed-length signal by mixing layers at set times: brass from a table
// of hits, low thuds, a chime and sparkle. The room is added once all layers are in, so they share
// it, and the finishing step comes last so that its peak level includes the reverb. Times are in
// seconds from the start of the signal, and pitches in the tables are midi notes.
struct BrassHit {
  double at;
  double midi;
  double held;
  double release;
  float gain;
};

void AddBrass(Signal& s, const std::vector<BrassHit>& hits) {
  // Each note is brought to unit peak before mixing, so the table's gains set the balance whatever
  // the pitch or length.
  for (const BrassHit& h : hits)
    MixAtTime(s, Normalised(BrassNote(MidiToHz(h.midi), h.held, h.release)), h.at, h.gain);
}

void AddRoom(Signal& s, float wet) {
  Reverb room(s.rate, 0.55f, 0.45f);
  // The room runs on a copy, which keeps the dry signal intact and limits the tail to the same
  // length.
  Signal wetSignal = s;
  for (float& x : wetSignal.samples) x = room.Process(x);
  // Matching the dry peak makes wet a plain ratio: at 0.3, the reverb peaks at 0.3 times the dry
  // signal's peak.
  Normalise(wetSignal, Peak(s));
  MixAt(s, wetSignal, 0, wet, false);
}

}  // namespace

Signal LevelWonFanfare() {
  // The last brass notes end at 0.33 + 0.72 + 0.38 + 0.01 = 1.44 s, which leaves 0.11 s for the
  // room.
  Signal s = Silence(1.55);
  // G4 C5 E5 up to a held G5, with the C major chord under the last note.
  AddBrass(s, {{0.00, 67, 0.09, 0.08, 0.7f},
               {0.11, 72, 0.09, 0.08, 0.75f},
               {0.22, 76, 0.09, 0.08, 0.8f},
               {0.33, 79, 0.72, 0.38, 1.0f},
               {0.33, 60, 0.72, 0.38, 0.35f},
               {0.33, 64, 0.72, 0.38, 0.3f},
               {0.33, 67, 0.72, 0.38, 0.3f}});
  MixAtTime(s, Normalised(Thud(110.0, 80.0, 0.5, 0.12, 0.05)), 0.33, 0.35f);
  MixAtTime(s, Normalised(Chime(2093.0, 0.9, 0.6)), 0.34, 0.22f);
  AddSparkle(s, 8, 0.4, 1.2, 2500.0, 4500.0, 0.1f, SeedOf("level_won_fanfare"));
  AddRoom(s, 0.3f);
  FinishOneShot(s, 0.8f, 0.002, 0.12);
  return s;
}

Signal PackCompleteFanfare() {
  // The final chord ends at 1.30 + 0.80 + 0.45 + 0.01 = 2.56 s, just inside this length.
  Signal s = Silence(2.6);
  // A run up, then F, G and a long C major: IV, V, I.
  AddBrass(s, {{0.00, 67, 0.08, 0.07, 0.65f},
               {0.10, 72, 0.08, 0.07, 0.7f},
               {0.20, 76, 0.08, 0.07, 0.75f},
               {0.30, 79, 0.08, 0.07, 0.8f},
               {0.45, 81, 0.34, 0.12, 0.95f},
               {0.45, 65, 0.34, 0.12, 0.35f},
               {0.45, 69, 0.34, 0.12, 0.3f},
               {0.45, 72, 0.34, 0.12, 0.3f},
               {0.90, 83, 0.30, 0.12, 0.95f},
               {0.90, 67, 0.30, 0.12, 0.35f},
               {0.90, 71, 0.30, 0.12, 0.3f},
               {0.90, 74, 0.30, 0.12, 0.3f},
               {1.30, 84, 0.80, 0.45, 1.0f},
               {1.30, 72, 0.80, 0.45, 0.35f},
               {1.30, 76, 0.80, 0.45, 0.3f},
               {1.30, 79, 0.80, 0.45, 0.3f},
               {1.30, 60, 0.80, 0.45, 0.3f}});
  // These repeat the start times of the three chords in the table, so a chord that moves needs its
  // hit moved too.
  const double hits[] = {0.45, 0.90, 1.30};
  for (double at : hits) MixAtTime(s, Normalised(Thud(105.0, 78.0, 0.55, 0.13, 0.05)), at, 0.4f);
  MixAtTime(s, Normalised(Chime(2093.0, 1.1, 0.6)), 1.31, 0.25f);
  AddSparkle(s, 16, 1.3, 2.3, 2500.0, 4800.0, 0.1f, SeedOf("pack_complete_fanfare"));
  AddRoom(s, 0.3f);
  FinishOneShot(s, 0.8f, 0.002, 0.15);
  return s;
}

}  // namespace sfxgen
