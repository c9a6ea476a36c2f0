// Sample buffer operations: mixing, gain, peaks and edge fades.
#include "tools/sfxgen/synth/signal.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// Holds the buffer arithmetic the sounds are built on: times become sample counts, signals are
// summed, scaled and faded in place. Times round to the nearest sample, so 0.012 s at 22050 Hz is
// 265, and negative times become 0.
std::size_t ToSamples(double seconds, int rate) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * rate));
}

Signal Silence(double seconds, int rate) { return SilenceSamples(ToSamples(seconds, rate), rate); }

Signal SilenceSamples(std::size_t count, int rate) {
  Signal s;
  s.rate = rate;
  s.samples.assign(count, 0.0f);
  return s;
}

void MixAt(Signal& dst, const Signal& src, std::size_t offset, float gain, bool grow) {
  if (grow && offset + src.size() > dst.size()) dst.samples.resize(offset + src.size(), 0.0f);
  // This also protects the subtraction below, which would wrap around for an offset past the end.
  if (offset >= dst.size()) return;
  const std::size_t n = std::min(src.size(), dst.size() - offset);
  // The pointer is taken after the resize, which may move the samples.
  float* to = dst.samples.data() + offset;
  const float* from = src.samples.data();
  for (std::size_t i = 0; i < n; ++i) to[i] += from[i] * gain;
}

void MixAtTime(Signal& dst, const Signal& src, double atSeconds, float gain) {
  // The offset uses dst's rate and src is not resampled, so both must share one rate.
  MixAt(dst, src, ToSamples(atSeconds, dst.rate), gain);
}

void Scale(Signal& s, float gain) {
  for (float& x : s.samples) x *= gain;
}

float Peak(const Signal& s) {
  float peak = 0.0f;
  for (float x : s.samples) peak = std::max(peak, std::fabs(x));
  return peak;
}

double Mean(const Signal& s) {
  if (s.samples.empty()) return 0.0;
  double sum = 0.0;
  for (float x : s.samples) sum += x;
  return sum / static_cast<double>(s.samples.size());
}

void Normalise(Signal& s, float peak) {
  const float current = Peak(s);
  if (current > 0.0f) Scale(s, peak / current);
}

Signal Normalised(Signal s, float peak) {
  Normalise(s, peak);
  return s;
}

namespace {
float FadeGain(std::size_t i, std::size_t n) {
  // For n = 4 the gains are 0, 0.146, 0.5 and 0.854; full level comes with the first sample after
  // the fade.
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n)));
}
}  // namespace

void FadeIn(Signal& s, double seconds) {
  // At least one sample is faded, so even a zero-length fade silences the first; an empty signal
  // is left alone.
  const std::size_t n = std::min(std::max<std::size_t>(ToSamples(seconds, s.rate), 1), s.size());
  for (std::size_t i = 0; i < n; ++i) s.samples[i] *= FadeGain(i, n);
}

void FadeOut(Signal& s, double seconds) {
  const std::size_t n = std::min(std::max<std::size_t>(ToSamples(seconds, s.rate), 1), s.size());
  const std::size_t start = s.size() - n;
  // The index runs backwards, so the last sample gets gain 0.
  for (std::size_t i = 0; i < n; ++i) s.samples[start + i] *= FadeGain(n - 1 - i, n);
}

}  // namespace sfxgen
