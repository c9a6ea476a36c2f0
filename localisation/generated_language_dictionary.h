// The generated term table: every English interface text with its eleven translations.
// Its data is written by the translation importer into GeneratedLanguageDictionary.cpp.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "localisation/localized_text_table.h"

// One row of the generated data: the key and its cells in the canonical language order.
struct GeneratedTerm {
  std::string_view key;
  std::array<std::pair<Language, std::string_view>, 11> cells;
};

LocalizedTextTable TableFromGeneratedTerms(std::span<const GeneratedTerm> terms);

class GeneratedLanguageDictionary {
 public:
  // The table, built from the compiled data at its first use and never changed afterwards.
  static const LocalizedTextTable& GeneratedLcalizedTexts();
  // A fresh copy of the table, built now.
  static LocalizedTextTable Build();
};
