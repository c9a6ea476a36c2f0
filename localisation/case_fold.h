// The one case-insensitive comparison of keys: Unicode simple case folding, independent of locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The simple case fold of one code point (upper and title case to lower; others unchanged).
char32_t FoldCase(char32_t codePoint);

// The text with every code point folded (invalid UTF-8 reads as U+FFFD).
std::string FoldCase(std::string_view text);

// The capital of a small letter, the inverse of the fold over the letters that have one; every
// other code point (ß, which has no single capital, included) stays as it is.
char32_t UpperCase(char32_t codePoint);
std::string UpperCase(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::size_t HashIgnoringCase(std::string_view text);

// Hash and equality for unordered containers keyed by text, with lookups by string_view.
struct IgnoreCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return HashIgnoringCase(text); }
};
struct IgnoreCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }
};
