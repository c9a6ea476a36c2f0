// Cell rules of a sheet term.
#include "localisation/translation_term.h"

#include <algorithm>

#include "localisation/localized_text_table.h"
#include "localisation/sheet_text.h"

// Maps languages to sheet columns and applies the cell rules of one term. A row passes through
// SetTranslatedTerm, which picks the field for each translated language and hands it to the setter
// that cleans and stores it. Column 0 is the key, so column c is stored at index c - 1 of the
// array.
int SheetColumn(Language language) {
  if (language == Language::English) return 0;
  const auto it = std::find(kTranslatedLanguages.begin(), kTranslatedLanguages.end(), language);
  return it == kTranslatedLanguages.end() ? -1 : static_cast<int>(it - kTranslatedLanguages.begin()) + 1;
}

TranslationTerm::TranslationTerm(std::string_view text) : englishTerm(TrimAndUnquote(text)) {}

std::string TranslationTerm::EnglishTerm() const {
  std::string out = englishTerm;
  // The replacement keeps the length, so stepping by 2 lands just after the rewritten pair.
  for (std::size_t i = 0; (i = out.find("\\N", i)) != std::string::npos; i += 2) out[i + 1] = 'n';
  return out;
}

void TranslationTerm::SetTranslatedTerm(std::span<const std::string_view> fields) {
  for (const Language language : kTranslatedLanguages)
    SetTranslatedTermForLanguage(language, TermStringForLanguage(language, fields));
}

std::string TranslationTerm::TermStringForLanguage(Language language,
                                                   std::span<const std::string_view> fields) const {
  const int column = SheetColumn(language);
  if (column == 0) return EnglishTerm();
  // A row shorter than the column yields an empty text, which the setter ignores.
  if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) return {};
  return std::string(fields[static_cast<std::size_t>(column)]);
}

void TranslationTerm::SetTranslatedTermForLanguage(Language language, std::string_view text) {
  const int column = SheetColumn(language);
  // Turns away English and unknown languages, whose index would fall below zero.
  if (column <= 0) return;
  const std::string_view cell = TrimAndUnquote(text);
  // When several rows share a key, the last non-empty text wins for each language.
  if (!cell.empty()) TranslatedTerms[static_cast<std::size_t>(column - 1)] = std::string(cell);
}

std::string TranslationTerm::GetTranslatedTerm(Language language) const {
  const int column = SheetColumn(language);
  return column <= 0 ? std::string() : TranslatedTerms[static_cast<std::size_t>(column - 1)];
}
