// Term table storage: terms kept in insertion order, found through a case-folding hash index.
#include "localisation/localized_text_table.h"

// Keeps a term's texts as a short list searched in order, and the terms in a vector with a hash
// index from key to vector position. Positions stay valid as the vector grows, but a pointer
// returned by Find may dangle after a later Add.
LanguageTexts::LanguageTexts(std::initializer_list<std::pair<Language, std::string>> cells) {
  for (const auto& [language, text] : cells) Set(language, text);
}

void LanguageTexts::Set(Language language, std::string text) {
  for (auto& cell : cells_)
    if (cell.first == language) {
      cell.second = std::move(text);
      return;
    }
  cells_.emplace_back(language, std::move(text));
}

const std::string* LanguageTexts::Find(Language language) const {
  for (const auto& cell : cells_)
    if (cell.first == language) return &cell.second;
  return nullptr;
}

const LanguageTexts* LocalizedTextTable::Find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &terms_[it->second].texts;
}

LanguageTexts* LocalizedTextTable::Find(std::string_view key) {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &terms_[it->second].texts;
}

bool LocalizedTextTable::Add(std::string key, LanguageTexts texts) {
  if (index_.contains(std::string_view(key))) return false;
  // The size before the push is the new term's position, 0 for the first. The key is copied here
  // because the next line moves it away.
  index_.emplace(key, terms_.size());
  terms_.push_back({std::move(key), std::move(texts)});
  return true;
}
