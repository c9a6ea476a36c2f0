// Wall-clock time, replaceable in tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint UtcNow() const { return override_ ? override_() : std::chrono::system_clock::now(); }
  // Offset of local time from UTC at the given moment, in seconds.
  std::int64_t LocalOffsetSeconds(TimePoint t) const;
  TimePoint LocalNow() const { return UtcNow() + std::chrono::seconds(LocalOffsetSeconds(UtcNow())); }

  void SetOverride(std::function<TimePoint()> now) { override_ = std::move(now); }
  void SetLocalOffsetOverride(std::int64_t seconds) { offsetOverride_ = seconds; hasOffsetOverride_ = true; }

 private:
  std::function<TimePoint()> override_;
  std::int64_t offsetOverride_ = 0;
  bool hasOffsetOverride_ = false;
};

}  // namespace engine
