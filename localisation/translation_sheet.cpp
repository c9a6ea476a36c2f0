// Sheet parsing and the row merge shared by sheet lines and the built-in terms.
#include "localisation/translation_sheet.h"

#include <algorithm>

#include "localisation/case_fold.h"
#include "localisation/sheet_text.h"

// Turns sheet text or a built-in table into one list of terms. Text is split into lines, a line
// into fields, and a merger looks up the row's key to find or append the term it fills. Lines and
// fields are views into the caller's text, so that text must outlive them; the terms hold their
// own copies. A merger remembers positions in the vector it was given, so nothing else may insert
// or erase terms while it is in use.
std::vector<std::string_view> SheetLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without a line end is added here: "a\n" gives one line, while "a\n\nb" gives
  // three, the middle one empty.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::optional<std::vector<std::string_view>> SheetRowFields(std::string_view line) {
  line = TrimWhiteSpace(line);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    // Stops a line with too many bars early: the vector never grows past 13 entries. A line of
    // exactly 13 fields leaves by the break and fails the count below.
    if (fields.size() > kSheetFieldCount) return std::nullopt;
    start = bar + 1;
  }
  if (fields.size() != kSheetFieldCount || TrimWhiteSpace(fields[0]).empty()) return std::nullopt;
  return fields;
}

SheetMerger::SheetMerger(std::vector<TranslationTerm>& terms) : terms_(terms) {
  // emplace keeps the first entry, so if two existing terms share a key, later rows go to the
  // earlier one.
  for (std::size_t i = 0; i < terms_.size(); ++i) byKey_.emplace(DecodeSheetEscapes(terms_[i].EnglishTerm()), i);
}

void SheetMerger::Merge(const std::vector<std::string_view>& fields) {
  TranslationTerm incoming(TrimAndUnquote(fields.at(0)));
  // Keys compare as the texts they stand for, so two spellings of one key cannot both reach the table.
  std::string key = DecodeSheetEscapes(incoming.EnglishTerm());
  // The size before the append is the index the new term will get: with three terms in the list, a
  // new key maps to 3.
  auto [it, added] = byKey_.try_emplace(std::move(key), terms_.size());
  if (added) terms_.push_back(std::move(incoming));
  // Indexed afresh because push_back may have moved the terms.
  terms_[it->second].SetTranslatedTerm(fields);
}

void MergeSheetRow(std::vector<TranslationTerm>& terms, const std::vector<std::string_view>& fields) {
  SheetMerger(terms).Merge(fields);
}

std::vector<TranslationTerm> ReadTranslationSheet(std::string_view text, int* skipped) {
  std::vector<TranslationTerm> terms;
  SheetMerger merger(terms);
  int skippedLines = 0;
  for (const std::string_view line : SheetLines(text)) {
    if (const auto fields = SheetRowFields(line))
      merger.Merge(*fields);
    else
      ++skippedLines;
  }
  if (skipped) *skipped = skippedLines;
  return terms;
}

void RemoveEmptyTerms(std::vector<TranslationTerm>& terms) {
  std::erase_if(terms, [](const TranslationTerm& t) { return t.EnglishTerm().empty(); });
}

void MergeTableRows(std::vector<TranslationTerm>& terms, const LocalizedTextTable& table) {
  SheetMerger merger(terms);
  for (const LocalizedTextTable::Term& term : table) {
    std::vector<std::string_view> fields{term.key};
    for (const Language language : kTranslatedLanguages) {
      // A language without text still pushes an empty field, which keeps the later columns aligned
      // and leaves the term's existing cell alone.
      const std::string* cell = term.texts.Find(language);
      fields.push_back(cell ? std::string_view(*cell) : std::string_view());
    }
    merger.Merge(fields);
  }
}
