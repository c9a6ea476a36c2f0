// Fuzzes the gift timer's stored text and the wait and countdown made from it: the first eight
// bytes are the clock's ticks (folded into the dates a clock can give), the rest the stored text.
#include <cstring>

#include "levels/gift_timer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int64_t now = 0;
  if (size >= sizeof now) {
    std::uint64_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    now = static_cast<std::int64_t>(raw % (static_cast<std::uint64_t>(gift_timer::kMaxTicks) + 1));
    data += sizeof now;
    size -= sizeof now;
  }
  const std::int64_t gift = gift_timer::Decode(fuzz::Text(data, size));
  if (gift < 0 || gift > gift_timer::kMaxTicks) __builtin_trap();
  const int left = gift_timer::SecondsLeft(gift, now, 86400.0);
  if (left < 0) __builtin_trap();
  const std::string text = gift_timer::CountdownText(left);
  if (text.size() < 5) __builtin_trap();
  (void)gift_timer::EncodeUtc(gift);
  return 0;
}
