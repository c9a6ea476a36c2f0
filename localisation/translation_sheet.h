// Reading the translators' sheet: which lines count and how rows merge into terms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localisation/case_fold.h"
#include "localisation/localized_text_table.h"
#include "localisation/translation_term.h"

inline constexpr std::size_t kSheetFieldCount = 12;

// The sheet's lines: a leading byte-order mark skipped, split at LF, CR or CR LF.
std::vector<std::string_view> SheetLines(std::string_view text);

// The fields of a line that counts: trimmed, exactly 12 '|'-separated fields, a non-blank first one.
std::optional<std::vector<std::string_view>> SheetRowFields(std::string_view line);

// Merges one row into the terms: a row whose English text matches a term's (case folded) fills
// that term's cells, otherwise a new term is appended.
void MergeSheetRow(std::vector<TranslationTerm>& terms, const std::vector<std::string_view>& fields);

// The same merge for many rows: terms by their decoded, case-folded key, so each row costs the
// same however long the sheet is.
class SheetMerger {
 public:
  explicit SheetMerger(std::vector<TranslationTerm>& terms);
  void Merge(const std::vector<std::string_view>& fields);

 private:
  std::vector<TranslationTerm>& terms_;
  std::unordered_map<std::string, std::size_t, IgnoreCaseHash, IgnoreCaseEqual> byKey_;
};

// Every counting line of the sheet merged in order; skipped counts the lines that did not count
// (empty ones included).
std::vector<TranslationTerm> ReadTranslationSheet(std::string_view text, int* skipped = nullptr);

// Drops the terms whose English text is empty (a first field of quotes only).
void RemoveEmptyTerms(std::vector<TranslationTerm>& terms);

// Merges every term of a table as a 12-field row (key, then the canonical cells).
void MergeTableRows(std::vector<TranslationTerm>& terms, const LocalizedTextTable& table);
