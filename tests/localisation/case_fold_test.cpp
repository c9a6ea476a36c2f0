// The shared case fold: letters of every script the game shows fold together, nothing else does.
#include <gtest/gtest.h>

#include "localisation/case_fold.h"

namespace {

struct FoldCase_ {
  const char* upper;
  const char* lower;
};

TEST(CaseFold, FoldsUpperToLowerInEveryCasedScript) {
  const FoldCase_ cases[] = {
      {"MOVES", "moves"},           {"ÀÉÎÕÜÇÑ", "àéîõüçñ"},      {"ŒŸ", "œÿ"},
      {"ĄĘŁŃŚŹŻ", "ąęłńśźż"},       {"ŞŢȘȚ", "şţșț"},            {"ЁЖЩЯ", "ёжщя"},
      {"ІЇЄҐ", "іїєґ"},             {"ΣΑΒ", "σαβ"},              {"ＡＢＣ", "ａｂｃ"},
      {"ẞ", "ß"},                   {"K", "k"} /* Kelvin sign */, {"Å", "å"} /* angstrom sign */,
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldCase(c.upper), FoldCase(c.lower)) << c.upper;
    EXPECT_TRUE(EqualsIgnoringCase(c.upper, c.lower)) << c.upper;
    EXPECT_EQ(HashIgnoringCase(c.upper), HashIgnoringCase(c.lower)) << c.upper;
  }
  EXPECT_TRUE(EqualsIgnoringCase("σ", "ς"));  // final sigma folds with sigma
}

TEST(CaseFold, LeavesUncasedAndDistinctTextsApart) {
  const char* same[] = {"第{0}关", "移動次數", "ムーブ", "움직인 횟수", "¥ $ ฿ € £ ₽ ₩ ₹", "{0}"};
  for (const char* s : same) EXPECT_EQ(FoldCase(s), s);
  EXPECT_FALSE(EqualsIgnoringCase("MOVE", "MOVES"));
  EXPECT_FALSE(EqualsIgnoringCase("Е", "Ё"));   // different letters, not case forms
  EXPECT_FALSE(EqualsIgnoringCase("ß", "ss"));  // simple folding: no expansions
  EXPECT_FALSE(EqualsIgnoringCase("i", "İ"));   // locale-free: no Turkish dotted I rule
  EXPECT_FALSE(EqualsIgnoringCase("", "a"));
  EXPECT_TRUE(EqualsIgnoringCase("", ""));
  // Unpaired code points of the pair runs fold to themselves.
  EXPECT_EQ(FoldCase(U'ı'), U'ı');
  EXPECT_EQ(FoldCase(U'ŉ'), U'ŉ');
  EXPECT_EQ(FoldCase(U'a'), U'a');
}

TEST(CaseFold, InvalidUtf8ComparesAsReplacementCharacters) {
  EXPECT_EQ(FoldCase("A\xFF" "B"), "a\xEF\xBF\xBD" "b");
  EXPECT_TRUE(EqualsIgnoringCase("\xC3", "\xFF"));  // both read as one U+FFFD
}

}  // namespace
