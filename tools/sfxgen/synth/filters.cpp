// Filter coefficients and per-sample processing.
#include "tools/sfxgen/synth/filters.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth/signal.h"

namespace sfxgen {

// Filters a stream one sample at a time, with coefficients derived from a frequency and the sample
// rate. Each object remembers past samples, so it should serve a single stream.
void OnePoleLowpass::SetCutoff(double hz, int rate) { a_ = 1.0 - std::exp(-kTwoPi * hz / rate); }

float OnePoleLowpass::Process(float x) {
  y_ += a_ * (x - y_);
  return static_cast<float>(y_);
}

void Biquad::Set(double hz, double q, int rate) {
  // Clamping keeps w below pi, so sin(w), and with it alpha for a positive q, stays positive and
  // the filter stable. At 22050 Hz the ceiling is 9922.5 Hz.
  hz = std::clamp(hz, 10.0, rate * 0.45);
  const double w = kTwoPi * hz / rate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  switch (kind_) {
    case Kind::Lowpass:
      b0_ = (1.0 - cw) / 2.0;
      b1_ = 1.0 - cw;
      b2_ = b0_;
      break;
    case Kind::Highpass:
      b0_ = (1.0 + cw) / 2.0;
      b1_ = -(1.0 + cw);
      b2_ = b0_;
      break;
    case Kind::Bandpass:  // 0 dB peak gain
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  // The kinds differ only in their b terms; dividing by a0 here lets Process skip that factor.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

DcBlocker::DcBlocker(int rate, double hz) : r_(std::exp(-kTwoPi * hz / rate)) {}

float DcBlocker::Process(float x) {
  const double y = x - x1_ + r_ * y1_;
  x1_ = x;
  y1_ = y;
  return static_cast<float>(y);
}

}  // namespace sfxgen
