// Simple filters: one-pole smoothing, RBJ biquads (cut-off may move per sample) and a DC blocker.
#pragma once

namespace sfxgen {

class OnePoleLowpass {
 public:
  OnePoleLowpass(double hz, int rate) { SetCutoff(hz, rate); }
  void SetCutoff(double hz, int rate);
  float Process(float x);

 private:
  double a_ = 0.0;
  double y_ = 0.0;
};

class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Biquad(Kind kind, double hz, double q, int rate) : kind_(kind) { Set(hz, q, rate); }
  // Recomputes the coefficients; the state is kept, so sweeps stay smooth.
  void Set(double hz, double q, int rate);
  float Process(float x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// y = x - x[-1] + r * y[-1]: takes out DC and sub-audio drift.
class DcBlocker {
 public:
  explicit DcBlocker(int rate, double hz = 20.0);
  float Process(float x);

 private:
  double r_;
  double x1_ = 0.0;
  double y1_ = 0.0;
};

}  // namespace sfxgen
