// Echo and reverb processing.
#include "tools/sfxgen/synth/effects.h"

#include <algorithm>

namespace sfxgen {

// Adds echo and room sound one sample at a time through circular buffers, where the slot about to
// be overwritten holds the oldest sample. State carries over between calls, so an instance serves
// one stream, fed in order. A delay of 0 becomes 1 to keep the echo buffer from being empty.
FeedbackDelay::FeedbackDelay(std::size_t delaySamples, float feedback, float damping)
    : buffer_(std::max<std::size_t>(delaySamples, 1), 0.0f), feedback_(feedback), damping_(damping) {}

float FeedbackDelay::Process(float x) {
  const float echoed = buffer_[index_];
  lowpass_ = echoed * (1.0f - damping_) + lowpass_ * damping_;  // each repeat a little darker
  // Only the fed-back copy is darkened, so the first echo returns unfiltered. Feedback must stay
  // below 1 in magnitude for the echoes to die away.
  buffer_[index_] = x + lowpass_ * feedback_;
  if (++index_ == buffer_.size()) index_ = 0;
  return echoed;
}

namespace {
// Tunings for 44.1 kHz, spread so the combs do not ring together.
constexpr int kCombTunings[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTunings[] = {556, 441, 341, 225};
}  // namespace

Reverb::Reverb(int rate, float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
  // At 22050 Hz the lengths halve and truncate: 1116 becomes 558 and 225 becomes 112.
  const double scale = rate / 44100.0;
  for (int t : kCombTunings) combs_.push_back({std::vector<float>(static_cast<std::size_t>(t * scale), 0.0f)});
  for (int t : kAllPassTunings)
    allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(t * scale), 0.0f)});
}

float Reverb::Process(float x) {
  // Dividing by the comb count keeps the summed level steady if tunings are added or removed.
  const float in = x * 0.015f * 8.0f / static_cast<float>(combs_.size());
  float out = 0.0f;
  for (std::size_t k = 0; k < combs_.size(); ++k) {
    Comb& c = combs_[k];
    float* buffer = c.buffer.data();
    const float y = buffer[c.index];
    c.store = y * (1.0f - damping_) + c.store * damping_;
    buffer[c.index] = in + c.store * feedback_;
    if (++c.index == c.buffer.size()) c.index = 0;
    out += y;
  }
  for (std::size_t k = 0; k < allPasses_.size(); ++k) {
    AllPass& a = allPasses_[k];
    float* buffer = a.buffer.data();
    const float b = buffer[a.index];
    // The buffer must take the stage's input before out is replaced by its output, which feeds the
    // next stage.
    buffer[a.index] = out + b * 0.5f;
    if (++a.index == a.buffer.size()) a.index = 0;
    out = b - out;
  }
  return out;
}

}  // namespace sfxgen
