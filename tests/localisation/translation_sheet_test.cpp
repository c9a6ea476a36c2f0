// The sheet's reading rules: which lines count, how fields are cleaned and how rows merge.
#include <gtest/gtest.h>

#include "localisation/sheet_text.h"
#include "localisation/translation_sheet.h"

namespace {

// A 12-field row: the English field, then cells named after their column.
std::string Row(const std::string& english, const std::string& spanish = "es", const std::string& rest = "x") {
  // The number in each later cell is its field index, counted from 0 at the English key. With the
  // defaults the last cell, Russian, is therefore "x11", and a cell read from the wrong column
  // shows its number in the failure.
  std::string row = english + "|" + spanish;
  for (int i = 2; i < 12; ++i) row += "|" + rest + std::to_string(i);
  return row;
}

// The keys keep the order of the terms, so comparing them checks both which rows survived and
// where they stand.
std::vector<std::string> Keys(const std::vector<TranslationTerm>& terms) {
  std::vector<std::string> keys;
  for (const auto& t : terms) keys.push_back(t.EnglishTerm());
  return keys;
}

TEST(TranslationSheet, CountsOnlyTrimmedLinesOfTwelveFieldsWithAFirstField) {
  const std::string sheet = "\xEF\xBB\xBF" + Row("BOM") + "\n" +  // the mark is skipped
                            "  \t" + Row("PADDED") + "  \r\n" +   // white space around the line
                            Row("CR") + "\r" +                      // a lone carriage return ends a line
                            "\n\n" +                                // with the CR: one empty line
                            "ELEVEN|1|2|3|4|5|6|7|8|9|10\n" +       // too few fields
                            "THIRTEEN|1|2|3|4|5|6|7|8|9|10|11|12\n" +  // too many (a '|' in a cell)
                            "   |1|2|3|4|5|6|7|8|9|10|11\n" +       // blank first field
                            Row("LAST");                            // no line end at the end
  int skipped = 0;
  const auto terms = ReadTranslationSheet(sheet, &skipped);
  EXPECT_EQ(Keys(terms), (std::vector<std::string>{"BOM", "PADDED", "CR", "LAST"}));
  // The four are the empty line, ELEVEN, THIRTEEN and the row with the blank first field. The CR
  // after the third row and the LF behind it form one line end, or the count would be five.
  EXPECT_EQ(skipped, 4);
  // Russian is the last cell of the padded row, so this also shows that the white space at the end
  // of the line did not stick to it.
  EXPECT_EQ(terms[1].GetTranslatedTerm(Language::Russian), "x11");
  EXPECT_EQ(terms[1].GetTranslatedTerm(Language::Spanish), "es");
}

TEST(TranslationSheet, FieldsMapToLanguagesInTheCanonicalOrder) {
  const auto terms = ReadTranslationSheet("KEY|es|zhs|zht|fr|ja|de|id|pt|it|ko|ru");
  ASSERT_EQ(terms.size(), 1u);
  const std::pair<Language, const char*> cells[] = {
      {Language::Spanish, "es"},  {Language::ChineseSimplified, "zhs"}, {Language::ChineseTraditional, "zht"},
      {Language::French, "fr"},   {Language::Japanese, "ja"},           {Language::German, "de"},
      {Language::Indonesian, "id"}, {Language::Portuguese, "pt"},       {Language::Italian, "it"},
      {Language::Korean, "ko"},   {Language::Russian, "ru"},            {Language::English, ""},
      {Language::Dutch, ""},
  };
  // Each cell has its own text, so two swapped columns cannot go unnoticed. English is the key and
  // Dutch has no column, so both expect an empty translation.
  for (const auto& [language, text] : cells) EXPECT_EQ(terms[0].GetTranslatedTerm(language), text);
}

TEST(TranslationSheet, RowsOfOneKeyMergeAtItsFirstPlace) {
  const std::string sheet = Row("Moves", "Movimientos", "a") + "\n" + Row("OTHER") + "\n" +
                            "MOVES||||||Züge|||||\n" +  // later row: empty cells keep, a full one replaces
                            "  \"moves\"  |  \"  Mov  \"  ||||||||||";
  const auto terms = ReadTranslationSheet(sheet);
  // The merged term keeps the place and the spelling of its first row: "Moves", and not "MOVES" or
  // "moves", although the three match without regard to case.
  ASSERT_EQ(Keys(terms), (std::vector<std::string>{"Moves", "OTHER"}));
  // In the third row "Züge" is field 6, the German column, and replaces "a6". Its French field 4
  // is empty, so "a4" from the first row stays.
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::German), "Züge");
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::French), "a4");
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::Spanish), "  Mov  ") << "spaces inside quotes stay";
}

TEST(TranslationSheet, QuotedKeysLoseQuotesAndSpacesAndMergeWithBareOnes) {
  // The second row spells the key without quotes and has an empty Spanish cell, so it must merge
  // into the first and leave "Hola" alone. The third key has quotes and spaces in alternating
  // layers, so one pass of trimming and stripping would not reach the bare word.
  const auto terms = ReadTranslationSheet(Row("\"  Hello World  \"", "Hola") + "\n" + Row("hello world", "") +
                                          "\n" + Row(" \" \"\"Twice\"\" \" ", "dos"));
  EXPECT_EQ(Keys(terms), (std::vector<std::string>{"Hello World", "Twice"}));
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::Spanish), "Hola");
}

TEST(TranslationSheet, AKeyOfQuotesOnlyIsDroppedAtCleanUp) {
  auto terms = ReadTranslationSheet(Row("\"\"") + "\n" + Row("REAL"));
  // A field of two quotes is not blank, so the reader accepts the row, and its key becomes empty
  // only when the quotes come off. The term stays in the list until RemoveEmptyTerms runs.
  ASSERT_EQ(terms.size(), 2u);
  RemoveEmptyTerms(terms);
  EXPECT_EQ(Keys(terms), std::vector<std::string>{"REAL"});
}

TEST(TranslationSheet, BackslashCapitalNInAKeyBecomesTheLineBreakEscape) {
  const auto terms = ReadTranslationSheet(Row("TWO\\NLINES") + "\n" + Row("two\\nlines", "dos"));
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].EnglishTerm(), "TWO\\nLINES");
  // The decoder leaves a backslash with a capital N as typed, which the escape table at the end of
  // this file expects. Without the change made while reading, this key would never turn into two
  // lines.
  EXPECT_EQ(DecodeSheetEscapes(terms[0].EnglishTerm()), "TWO\nLINES");
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::Spanish), "dos");
}

TEST(TranslationSheet, KeysThatStandForOneTextMerge) {
  // Both spell "A<tab>B": a typed escape and the character itself cannot become two keys.
  const auto terms = ReadTranslationSheet(Row("A\\tB", "uno") + "\n" + Row("a\tb", "dos"));
  // The rows also differ in case, so the match has to ignore both the case and the way the tab was
  // written. The later "dos" then replaces "uno".
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].GetTranslatedTerm(Language::Spanish), "dos");
}

TEST(SheetText, TrimsUnicodeWhiteSpaceAndEscapesDecodeAsTyped) {
  EXPECT_EQ(TrimWhiteSpace("\xE3\x80\x80 \xC2\xA0" "第{0}关\t\xE2\x80\x83"), "第{0}关");
  EXPECT_EQ(TrimWhiteSpace(" \t "), "");
  // Runs of quotes go from both ends, however long, while a quote inside the text stays.
  EXPECT_EQ(StripDoubleQuotes("\"\"a\"b\"\""), "a\"b");
  const std::pair<const char*, const char*> escapes[] = {
      {"a\\nb", "a\nb"},    {"\\t\\r", "\t\r"},       {"say \\\"hi\\\"", "say \"hi\""},
      {"c:\\\\x", "c:\\x"}, {"caf\\u00e9", "café"},   {"\\uD800", "\\uD800"},
      {"\\u00", "\\u00"},   {"\\x41", "\\x41"},       {"end\\", "end\\"},
      {"\\N", "\\N"},       {"\\u0000", "\\u0000"},
  };
  for (const auto& [typed, text] : escapes) EXPECT_EQ(DecodeSheetEscapes(typed), text) << typed;
}

}  // namespace
