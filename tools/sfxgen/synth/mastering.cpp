// DC removal, levels, fades and loop cutting.
#include "tools/sfxgen/synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sfxgen/synth/filters.h"

namespace sfxgen {

// Turns a raw render into a finished clip or loop. One-shots are filtered and faded, with the
// level set last because filtering and fading can change the peak. Loops avoid both, since an edge
// fade or a filter's start-up would be heard at the join.
void FinishOneShot(Signal& s, float peak, double fadeIn, double fadeOut) {
  DcBlocker dc(s.rate);
  for (float& x : s.samples) x = dc.Process(x);
  FadeIn(s, fadeIn);
  FadeOut(s, fadeOut);
  Normalise(s, peak);
}

void FinishLoop(Signal& s, float peak) {
  const float mean = static_cast<float>(Mean(s));
  for (float& x : s.samples) x -= mean;
  Normalise(s, peak);
}

Signal KeepLastPeriod(const Signal& s, std::size_t period) {
  if (period > s.size()) throw std::invalid_argument("loop period longer than the render");
  Signal out;
  out.rate = s.rate;
  out.samples.assign(s.samples.end() - static_cast<std::ptrdiff_t>(period), s.samples.end());
  return out;
}

Signal SeamlessLoop(const Signal& s, std::size_t length, std::size_t fade, Crossfade shape) {
  if (fade > length || length + fade > s.size()) throw std::invalid_argument("render too short for the loop");
  Signal out;
  out.rate = s.rate;
  out.samples.assign(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(fade);
    const double in = shape == Crossfade::Linear ? w : std::sin(w * kPi / 2.0);
    const double tail = shape == Crossfade::Linear ? 1.0 - w : std::cos(w * kPi / 2.0);
    // At i = 0 the output is s[length], the natural successor of the loop's last sample. A quarter
    // of the way in, Linear weighs head and tail 0.25 and 0.75, EqualPower about 0.38 and 0.92.
    out.samples[i] = static_cast<float>(s.samples[i] * in + s.samples[length + i] * tail);
  }
  return out;
}

}  // namespace sfxgen
