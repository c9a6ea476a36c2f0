// Names of the platform's language identifiers.
#include "platform/device/language.h"

#include <array>

namespace {

// Converts between Language values and their names through one table. A name's index is the number
// of its enum value, so the order here must match Language: "French" at index 14 is the name of
// value 14. Both directions use the same table, so a misplaced name would break both.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic",     "Basque",   "Belarusian", "Bulgarian",     "Catalan",   "Chinese",
    "Czech",     "Danish",     "Dutch",    "English",    "Estonian",      "Faroese",   "Finnish",
    "French",    "German",     "Greek",    "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",   "Korean",   "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian",  "Russian",  "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",       "Turkish",  "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsAsciiIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths keep the index below within both texts.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

std::string_view LanguageName(Language language) {
  const int i = static_cast<int>(language);
  // A number outside the table gives an empty view instead of a read past its end.
  if (i < 0 || i >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<std::size_t>(i)];
}

std::optional<Language> ParseLanguageName(std::string_view name) {
  // The last entry matches too, so the text "Unknown" gives a value, not an empty optional.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (EqualsAsciiIgnoringCase(kNames[i], name)) return static_cast<Language>(i);
  return std::nullopt;
}
