// Builds the term table from the compiled rows the importer writes into GeneratedLanguageDictionary.cpp.
#include "localisation/generated_language_dictionary.h"

#include <string>

LocalizedTextTable TableFromGeneratedTerms(std::span<const GeneratedTerm> terms) {
  LocalizedTextTable table;
  for (const GeneratedTerm& term : terms) {
    LanguageTexts texts;
    for (const auto& [language, text] : term.cells) texts.Set(language, std::string(text));
    table.Add(std::string(term.key), std::move(texts));
  }
  return table;
}

const LocalizedTextTable& GeneratedLanguageDictionary::GeneratedLcalizedTexts() {
  static const LocalizedTextTable table = Build();
  return table;
}
