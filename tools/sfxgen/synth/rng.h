// Seeded noise numbers of our own, so every run and every machine makes the same sounds.
#pragma once

#include <cstdint>
#include <string_view>

namespace sfxgen {

// splitmix64: tiny, fast and fully specified (std distributions are not the same on every library).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t NextU64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  double Uniform() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }
  // [-1, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint64_t state_;
};

// FNV-1a: a stable seed from a clip or part name.
constexpr std::uint64_t SeedOf(std::string_view text, std::uint64_t salt = 0) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ salt;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

}  // namespace sfxgen
