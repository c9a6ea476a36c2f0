// The gift timer's stored date format, the wait until the next gift and its countdown text.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace gift_timer {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 9999-12-31 23:59:59.9999999, the last representable date.
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00:00.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Bit 62: the date is UTC.
inline constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;

std::int64_t TicksFrom(std::chrono::system_clock::time_point t);
// The stored text of a UTC date.
std::string EncodeUtc(std::int64_t ticks);
// The ticks of a stored text; the minimum date (0) when the text is not a decimal 64-bit integer
// or names a date outside the representable range.
std::int64_t Decode(std::string_view text);
// Whole seconds from now until `cooldownSeconds` after the gift time, 0 when already passed;
// a wait beyond the int range reads as the largest int.
int SecondsLeft(std::int64_t giftTicks, std::int64_t nowTicks, double cooldownSeconds);
// "mm:ss" below an hour, else "hh:mm:ss" with the hours counted within one day.
std::string CountdownText(int secondsLeft);

}  // namespace gift_timer
