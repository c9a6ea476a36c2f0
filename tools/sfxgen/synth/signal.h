// A mono sample buffer and the plain operations every sound is built from.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

// Every clip is rendered at this rate: small files, and phone speakers give nothing above it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

struct Signal {
  int rate = kRate;
  std::vector<float> samples;

  std::size_t size() const { return samples.size(); }
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  double TimeAt(std::size_t i) const { return static_cast<double>(i) / rate; }
  float& operator[](std::size_t i) { return samples[i]; }
  float operator[](std::size_t i) const { return samples[i]; }
};

std::size_t ToSamples(double seconds, int rate = kRate);
Signal Silence(double seconds, int rate = kRate);
Signal SilenceSamples(std::size_t count, int rate = kRate);

// Adds src * gain into dst starting at sample offset; dst grows when grow is set, else src is cut at dst's end.
void MixAt(Signal& dst, const Signal& src, std::size_t offset, float gain = 1.0f, bool grow = true);
void MixAtTime(Signal& dst, const Signal& src, double atSeconds, float gain = 1.0f);

void Scale(Signal& s, float gain);
float Peak(const Signal& s);
double Mean(const Signal& s);
// Scales so the largest magnitude equals peak (silence stays silence).
void Normalise(Signal& s, float peak);
Signal Normalised(Signal s, float peak = 1.0f);

// Raised-cosine fades: the first (last) sample becomes exactly zero, so a clip never starts or ends on a click.
void FadeIn(Signal& s, double seconds);
void FadeOut(Signal& s, double seconds);

}  // namespace sfxgen
