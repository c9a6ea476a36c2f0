// The hostile sheet's generated source compiled into this test: every cell arrives as plain text.
#include <gtest/gtest.h>

#include "localisation/generated_language_dictionary.h"
#include "tests/localisation/hostile_cells.h"

namespace {

TEST(HostileSheet, EveryCellIsTextAndNothingElse) {
  const LocalizedTextTable table = GeneratedLanguageDictionary::Build();
  const std::vector<HostileRow> rows = HostileRows();
  ASSERT_EQ(table.size(), rows.size());
  std::size_t i = 0;
  for (const LocalizedTextTable::Term& term : table) {
    const HostileRow& row = rows[i++];
    EXPECT_EQ(term.key, row.key);
    ASSERT_EQ(term.texts.size(), 11u);
    EXPECT_EQ(*term.texts.Find(Language::Spanish), row.spanish) << row.key;
    EXPECT_EQ(*term.texts.Find(Language::Russian), row.russian) << row.key;
    EXPECT_EQ(*term.texts.Find(Language::French), "x");
  }
}

}  // namespace
