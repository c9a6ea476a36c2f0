// Gift timer arithmetic, kept free of the store so every edge can be tested directly.
#include "levels/gift_timer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gift_timer {

std::int64_t TicksFrom(std::chrono::system_clock::time_point t) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
}

std::string EncodeUtc(std::int64_t ticks) { return std::to_string(ticks | kUtcKind); }

std::int64_t Decode(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & (static_cast<std::uint64_t>(kUtcKind) - 1));
  return ticks > kMaxTicks ? 0 : ticks;
}

int SecondsLeft(std::int64_t giftTicks, std::int64_t nowTicks, double cooldownSeconds) {
  // Both tick counts lie in 0..kMaxTicks, so their difference cannot overflow.
  double seconds = static_cast<double>(giftTicks - nowTicks) / static_cast<double>(kTicksPerSecond) + cooldownSeconds;
  double single = static_cast<float>(seconds);
  // The float may round up across a whole second (a gift taken a millisecond ago would read as a
  // full day, "00:00"); the wait is never rounded up.
  if (single > seconds) single = std::trunc(seconds);
  if (!(single > 0.0)) return 0;
  if (single >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(single);
}

std::string CountdownText(int s) {
  auto two = [](int value, bool pad) { return (pad ? "0" : "") + std::to_string(value); };
  int secondsPart = s % 60;
  int withinHour = s % 3600;
  int withinDay = s % 86400;
  std::string seconds = two(secondsPart, secondsPart < 10);
  std::string minutes = two(withinHour / 60, withinHour < 600);
  std::string hours = two(withinDay / 3600, withinDay < 36000);
  if (withinDay < 3600) return minutes + ":" + seconds;
  return hours + ":" + minutes + ":" + seconds;
}

}  // namespace gift_timer
