// Counts, labels and capitals in every language: the sheet's whole-phrase rows where it has them,
// the language's own noun for the number elsewhere, each language's own colon, and capitals for
// texts drawn in capitals.
#include "localisation/display_forms.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "localisation/case_fold.h"
#include "localisation/game_language.h"
#include "tests/support/engine_fixture.h"

namespace {

class DisplayForms : public ::testing::Test {
 protected:
  DisplayForms() {
    engine::EngineOptions o;
    o.dataDir = data.str();
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  testing_support::TempDir data;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(DisplayForms, CountsReadAsTheLanguageSaysThem) {
  const struct {
    Language language;
    int count;
    const char *singular, *plural;
    bool gain;
    const char* shown;
  } cases[] = {
      // The key shop's offer: the sheet's whole-phrase row, not the number and the plural.
      {Language::English, 1, "KEY", "KEYS", false, "1 KEY"},
      {Language::Russian, 1, "KEY", "KEYS", false, "1 КЛЮЧ"},
      {Language::Japanese, 1, "KEY", "KEYS", false, "カギ1本"},
      {Language::Korean, 1, "KEY", "KEYS", false, "열쇠 1개"},
      {Language::ChineseSimplified, 1, "KEY", "KEYS", false, "1把钥匙"},
      {Language::Spanish, 1, "KEY", "KEYS", false, "1 LLAVE"},
      // The gift's labels.
      {Language::Russian, 2, "KEY", "KEYS", false, "2 КЛЮЧА"},
      {Language::Russian, 2, "KEY", "KEYS", true, "+2 КЛЮЧА"},
      {Language::English, 2, "KEY", "KEYS", true, "+2 KEYS"},
      {Language::English, 1, "HINT", "HINTS", false, "1 HINT"},
      {Language::Russian, 3, "HINT", "HINTS", false, "3 ПОДСКАЗКИ"},
      {Language::Japanese, 3, "HINT", "HINTS", false, "ヒント3個"},
      {Language::French, 1, "HINT", "HINTS", true, "+1 INDICE"},
      // No row for the phrase: the number and the noun the language uses for it.
      {Language::English, 7, "KEY", "KEYS", false, "7 KEYS"},
      {Language::French, 0, "KEY", "KEYS", false, "0 CLÉ"},
      {Language::German, 0, "HINT", "HINTS", true, "+0 TIPPS"},
      {Language::Italian, 12, "KEY", "KEYS", false, "12 CHIAVI"},
  };
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    EXPECT_EQ(CountPhrase(c.count, c.singular, c.plural, c.gain), c.shown) << LanguageName(c.language) << " " << c.count;
  }
}

// Every count the game shows has its own row, in every language.
TEST_F(DisplayForms, EveryCountTheGameShowsHasItsRow) {
  for (const char* phrase : {"1 KEY", "2 KEYS", "+1 KEY", "+2 KEYS", "1 HINT", "2 HINTS", "3 HINTS", "+1 HINT",
                             "+2 HINTS", "+3 HINTS"})
    EXPECT_TRUE(GameLanguage::HasTerm(phrase)) << phrase;
}

TEST_F(DisplayForms, ALabelTakesTheColonOfItsLanguagesTargetRow) {
  const struct {
    Language language;
    const char* moves;
  } cases[] = {
      {Language::English, "Moves: 5"},     {Language::French, "Mouvements : 5"},
      {Language::ChineseSimplified, "移动次数：5"}, {Language::ChineseTraditional, "移動次數：5"},
      {Language::Japanese, "ムーブ: 5"},   {Language::Korean, "움직인 횟수 : 5"},
      {Language::German, "Züge: 5"},       {Language::Russian, "Ходов: 5"},
  };
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    EXPECT_EQ(LabelText("Moves", "5"), c.moves) << LanguageName(c.language);
    // The same separator the card's target line shows.
    const std::string target = GameLanguage::LocalizedText("Target: {0}");
    EXPECT_NE(target.find(LabelSeparator() + "{0}"), std::string::npos) << LanguageName(c.language);
  }
}

TEST_F(DisplayForms, TextsDrawnInCapitalsAnswerInCapitals) {
  const struct {
    Language language;
    const char* shown;
  } cases[] = {
      {Language::Russian, "ПРОЛОЖИТЕ НЕСКОЛЬКО ПУТЕЙ"}, {Language::French, "COMPLÉTEZ PLUSIEURS CHEMINS"},
      {Language::German, "VERBINDE MEHRERE WEGE"},      {Language::Spanish, "RESUELVE VARIOS CAMINOS"},
      {Language::Japanese, "複数の道をつなげよう"},     {Language::English, "SOLVE MULTIPLE PATHS"},
  };
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    EXPECT_EQ(LocalizedCapitals("SOLVE MULTIPLE PATHS"), c.shown) << LanguageName(c.language);
  }
  // The theme's subtitle keeps the row's own case.
  GameLanguage::SetSelectedLanguage(Language::Russian);
  EXPECT_EQ(GameLanguage::LocalizedText("Solve multiple paths"), "Проложите несколько путей");
}

TEST(UpperCase, CapitalisesEveryCasedScriptAndLeavesTheRest) {
  const struct {
    const char *text, *upper;
  } cases[] = {
      {"abc xyz", "ABC XYZ"},          {"éàçœÿ", "ÉÀÇŒŸ"},       {"ёжик в тумане", "ЁЖИК В ТУМАНЕ"},
      {"ąłńśżčšž", "ĄŁŃŚŻČŠŽ"},        {"straße", "STRAßE"},     {"µ", "µ"},
      {"道をつなげよう 길을", "道をつなげよう 길을"}, {"ＡＢｃ", "ＡＢＣ"}, {"+1 {0}: ok", "+1 {0}: OK"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCase(std::string_view(c.text)), c.upper) << c.text;
}

}  // namespace
