// Counter arithmetic that stops at the int range instead of wrapping, and range-checked
// conversions of floating-point values to int (a stored or edited value may be anything).
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// a + b, held at the largest or smallest int instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

// a * b, held at the int range instead of wrapping.
constexpr int SaturatingMultiply(int a, int b) {
  int product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return product;
}

// The value truncated towards zero, held within the int range; NaN gives `nan`.
inline int TruncateToInt(double value, int nan = 0) {
  if (std::isnan(value)) return nan;
  // 2^31 is exact as a double; anything at or beyond it does not fit.
  if (value >= 2147483648.0) return std::numeric_limits<int>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace engine
