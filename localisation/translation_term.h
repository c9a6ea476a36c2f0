// One term of the translators' sheet while it is imported: the English key and its eleven cells.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/device/language.h"

class TranslationTerm {
 public:
  // The key is the text trimmed and stripped of outer double quotes; every cell starts empty.
  explicit TranslationTerm(std::string_view text);

  // The key with each typed backslash-N turned into backslash-n (the line-break escape).
  std::string EnglishTerm() const;
  void SetEnglishTerm(std::string value) { englishTerm = std::move(value); }

  // Takes the cells of one sheet row (English first, then the canonical order).
  void SetTranslatedTerm(std::span<const std::string_view> fields);
  // The row's field for a language; English gives the key; "" past the row or outside the twelve.
  std::string TermStringForLanguage(Language language, std::span<const std::string_view> fields) const;
  // Trimmed and unquoted; a non-empty text replaces the cell, an empty one leaves it.
  void SetTranslatedTermForLanguage(Language language, std::string_view text);
  // The cell; "" for a language outside the eleven.
  std::string GetTranslatedTerm(Language language) const;

 private:
  std::string englishTerm;
  std::array<std::string, 11> TranslatedTerms;  // in the canonical order
};

// The sheet column of a language: 0 English, then 1..11 in the canonical order; -1 otherwise.
int SheetColumn(Language language);
