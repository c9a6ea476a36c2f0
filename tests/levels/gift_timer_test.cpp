// The gift timer's stored format, the wait until the next gift and its countdown text.
#include <gtest/gtest.h>

#include <limits>

#include "levels/gift_timer.h"

namespace {

using namespace std::chrono;

TEST(GiftTimer, StoredTextIsUtcTicksWithTheKindBit) {
  // 2024-03-01 12:00:00 UTC is 1709294400 s after 1970.
  system_clock::time_point t{seconds(1709294400)};
  std::int64_t ticks = gift_timer::TicksFrom(t);
  EXPECT_EQ(ticks, 1709294400LL * 10'000'000 + 621'355'968'000'000'000LL);
  EXPECT_EQ(gift_timer::EncodeUtc(ticks), std::to_string(ticks + (std::int64_t{1} << 62)));
  EXPECT_EQ(gift_timer::Decode(gift_timer::EncodeUtc(ticks)), ticks);
  EXPECT_EQ(gift_timer::Decode(std::to_string(ticks)), ticks);  // an unspecified kind counts the same
}

TEST(GiftTimer, TextsThatAreNoRepresentableDateReadAsTheMinimumDate) {
  const char* texts[] = {
      "0", "", "abc", " 5", "5 ", "+5", "1.5",
      "99999999999999999999",  // beyond 64 bits
      "3155378976000000000",   // one tick after the last representable date
      "-1",                    // all kind bits set and a tick count beyond the range
      "-9223372036854775808",
  };
  for (const char* t : texts) EXPECT_EQ(gift_timer::Decode(t), 0) << t;
  EXPECT_EQ(gift_timer::Decode("3155378975999999999"), gift_timer::kMaxTicks);
}

TEST(GiftTimer, WaitIsClampedToZeroAndToTheIntRange) {
  const std::int64_t now = gift_timer::TicksFrom(system_clock::time_point{seconds(1709294400)});
  const std::int64_t second = gift_timer::kTicksPerSecond;
  EXPECT_EQ(gift_timer::SecondsLeft(0, now, 86400.0), 0);                           // minimum date
  EXPECT_EQ(gift_timer::SecondsLeft(now, now, 86400.0), 86400);
  EXPECT_EQ(gift_timer::SecondsLeft(now - second / 2, now, 86400.0), 86399);         // truncated
  EXPECT_EQ(gift_timer::SecondsLeft(now - 86400 * second, now, 86400.0), 0);
  EXPECT_EQ(gift_timer::SecondsLeft(now - 90000 * second, now, 86400.0), 0);         // long passed
  EXPECT_EQ(gift_timer::SecondsLeft(now + 86400 * second, now, 86400.0), 172800);    // clock set back
  EXPECT_EQ(gift_timer::SecondsLeft(gift_timer::kMaxTicks, now, 86400.0), std::numeric_limits<int>::max());
  EXPECT_EQ(gift_timer::SecondsLeft(gift_timer::kMaxTicks, 0, 86400.0), std::numeric_limits<int>::max());
}

TEST(GiftTimer, CountdownText) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},          {5, "00:05"},          {59, "00:59"},          {60, "01:00"},
      {599, "09:59"},        {600, "10:00"},        {3599, "59:59"},        {3600, "01:00:00"},
      {3725, "01:02:05"},    {35999, "09:59:59"},   {36000, "10:00:00"},    {86399, "23:59:59"},
      {86400, "00:00"},      {86400 + 3725, "01:02:05"},  // hours are counted within one day
      {std::numeric_limits<int>::max(), "03:14:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(gift_timer::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
