// The term table: an English key, compared ignoring case, to the term's texts by language.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localisation/case_fold.h"
#include "platform/device/language.h"

// The eleven translated languages in the order every table and the translators' sheet use.
inline constexpr std::array<Language, 11> kTranslatedLanguages = {
    Language::Spanish,    Language::ChineseSimplified, Language::ChineseTraditional, Language::French,
    Language::Japanese,   Language::German,            Language::Indonesian,         Language::Portuguese,
    Language::Italian,    Language::Korean,            Language::Russian};

// One term's texts, by language, in the order they were added.
class LanguageTexts {
 public:
  LanguageTexts() = default;
  LanguageTexts(std::initializer_list<std::pair<Language, std::string>> cells);

  // Adds the cell, or replaces the text of a cell the term already has.
  void Set(Language language, std::string text);
  const std::string* Find(Language language) const;
  std::size_t size() const { return cells_.size(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

 private:
  std::vector<std::pair<Language, std::string>> cells_;
};

class LocalizedTextTable {
 public:
  struct Term {
    std::string key;
    LanguageTexts texts;
  };

  // The term whose key equals this one under the shared case fold; null when there is none.
  const LanguageTexts* Find(std::string_view key) const;
  LanguageTexts* Find(std::string_view key);
  // Adds a term; a key already present (ignoring case) is refused and nothing changes.
  bool Add(std::string key, LanguageTexts texts);

  std::size_t size() const { return terms_.size(); }
  bool empty() const { return terms_.empty(); }
  // Terms in the order they were added.
  auto begin() const { return terms_.begin(); }
  auto end() const { return terms_.end(); }

 private:
  std::vector<Term> terms_;
  std::unordered_map<std::string, std::size_t, IgnoreCaseHash, IgnoreCaseEqual> index_;
};
