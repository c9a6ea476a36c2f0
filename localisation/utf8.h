// UTF-8 decoding and encoding; invalid input reads as U+FFFD, one byte at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at pos and moves pos past it; pos must be below text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
// The same, telling whether the sequence was valid (an invalid one gives U+FFFD and one byte).
bool DecodeCodePoint(std::string_view text, std::size_t& pos, char32_t& codePoint);

void AppendUtf8(std::string& out, char32_t codePoint);

// The text with every invalid sequence replaced by U+FFFD; sets hadInvalid when it found one.
std::string ValidUtf8(std::string_view text, bool* hadInvalid = nullptr);
