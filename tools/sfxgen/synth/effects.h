// Time effects: a feedback echo and a small room reverb, both linear so loops stay exact.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

class FeedbackDelay {
 public:
  // Returns only the echoes (wet signal); the caller mixes them with the dry one.
  FeedbackDelay(std::size_t delaySamples, float feedback, float damping);
  float Process(float x);

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
  float feedback_;
  float damping_;
  float lowpass_ = 0.0f;
};

// Parallel damped combs into series all-passes; returns the wet signal.
class Reverb {
 public:
  Reverb(int rate, float roomSize, float damping);
  float Process(float x);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  float feedback_;
  float damping_;
};

}  // namespace sfxgen
