// UTF-8 decoding: valid text in every script the game shows, and damaged bytes.
#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace {

TEST(Utf8, RoundTripsEveryScript) {
  for (const char* s : {"LEVEL CLEARED", "ESPAÑOL", "РУССКИЙ", "简体中文", "繁體中文", "日本語", "한국어",
                        "¥ $ ฿ € £ ₽ ₩ ₹", "\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(s)), s);
  }
  EXPECT_EQ(engine::DecodeUtf8("Aж中"), (std::u32string{U'A', U'ж', U'中'}));
}

TEST(Utf8, DamagedBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"a\x80" "b", U"a\uFFFDb"},              // stray continuation byte
      {"\xE4\xB8", U"\uFFFD\uFFFD"},           // cut-off sequence
      {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
