// The native speakers' review of the sheet: the mended cells, and the rules behind them (one word
// for one thing in each language, French spacing before ! ? :).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "localisation/generated_language_dictionary.h"
#include "localisation/sheet_text.h"
#include "localisation/translation_sheet.h"
#include "platform/device/language.h"

namespace {

const LocalizedTextTable& Table() { return GeneratedLanguageDictionary::GeneratedLcalizedTexts(); }

std::string Cell(const char* key, Language language) {
  const LanguageTexts* texts = Table().Find(key);
  if (!texts) return "(no term)";
  const std::string* text = texts->Find(language);
  return text ? *text : "(no cell)";
}

struct ReviewedCell {
  const char* key;
  Language language;
  const char* text;
};

const ReviewedCell kReviewedCells[] = {
    {"MODIFY", Language::Korean, "변형"},
    {"MODIFY", Language::Russian, "ПЕРЕМЕНЫ"},
    {"ROLL PAST SWITCH TO ROTATE TILES", Language::Russian, "ПРОКАТИТЕ ШАР ЧЕРЕЗ ПЕРЕКЛЮЧАТЕЛЬ, ЧТОБЫ ПОВЕРНУТЬ ПЛИТКИ"},
    {"UNLOCK ALL", Language::German, "ALLES FREISCHALTEN"},
    {"NOT REALLY", Language::Indonesian, "TIDAK TERLALU"},
    {"HAVING FUN?", Language::Indonesian, "ASYIK BERMAIN?"},
    {"UNLOCK PACK", Language::Indonesian, "BUKA KUNCI PAKET"},
    {"NO THANKS", Language::Indonesian, "TIDAK, TERIMA KASIH"},
    {"TRY AGAIN", Language::Russian, "ПОПРОБУЙТЕ ЕЩЁ РАЗ"},
    {"DRIVE", Language::Italian, "AL VOLANTE"},
    {"TRY AGAIN", Language::Italian, "RITENTA"},
    {"HINT", Language::Italian, "INDIZIO"},
    {"HINTS", Language::Italian, "INDIZI"},
    {"FREE HINT", Language::Italian, "INDIZIO GRATIS"},
    {"DRIVE", Language::Russian, "ЗА РУЛЁМ"},
    {"PLEASE SEND US AN EMAIL AND LET US KNOW WHY", Language::Russian, "НАПИШИТЕ НАМ ПИСЬМО И РАССКАЖИТЕ, ПОЧЕМУ"},
    {"Solve multiple paths", Language::ChineseSimplified, "完成多条路径"},
    {"Solve multiple paths", Language::ChineseTraditional, "完成多條路徑"},
    {"CAN YOU SOLVE MULTIPLE PATHS?", Language::ChineseSimplified, "你能完成多条路径吗？"},
    {"SOLVE MULTIPLE PATHS TO WIN", Language::ChineseTraditional, "完成多條路徑即可獲勝"},
    {"THOTH", Language::Portuguese, "THOTH"},
    {"RELAX", Language::Portuguese, "RELAX"},
    // The localiser's second review: what each pack is, and words that sit with their neighbours.
    {"RANGE", Language::Spanish, "AMPLITUD"},
    {"RANGE", Language::French, "ÉTENDUE"},
    {"RANGE", Language::Japanese, "ワイド"},
    {"RANGE", Language::German, "WEITE"},
    {"RANGE", Language::Indonesian, "HAMPARAN"},
    {"RANGE", Language::Portuguese, "AMPLITUDE"},
    {"RANGE", Language::Italian, "VASTITÀ"},
    {"HOT SPRINGS", Language::Spanish, "MUELLES ARDIENTES"},
    {"HOT SPRINGS", Language::ChineseSimplified, "火热弹簧"},
    {"HOT SPRINGS", Language::ChineseTraditional, "火熱彈簧"},
    {"HOT SPRINGS", Language::French, "RESSORTS BRÛLANTS"},
    {"HOT SPRINGS", Language::Japanese, "アツアツバネ"},
    {"HOT SPRINGS", Language::German, "HEISSE FEDERN"},
    {"HOT SPRINGS", Language::Indonesian, "PEGAS PANAS"},
    {"HOT SPRINGS", Language::Portuguese, "MOLAS QUENTES"},
    {"HOT SPRINGS", Language::Italian, "MOLLE ROVENTI"},
    {"HOT SPRINGS", Language::Korean, "뜨거운 스프링"},
    {"HOT SPRINGS", Language::Russian, "ГОРЯЧИЕ ПРУЖИНЫ"},
    {"Solve multiple paths", Language::French, "Complétez plusieurs chemins"},
    {"Solve multiple paths", Language::Japanese, "複数の道をつなげよう"},
    {"Solve multiple paths", Language::German, "Verbinde mehrere Wege"},
    {"Solve multiple paths", Language::Korean, "여러 길을 완성해 보세요"},
    {"Set reminder for next free gift?", Language::Japanese, "次の無料ギフトをお知らせしますか？"},
    {"RATE US", Language::Russian, "ОЦЕНИТЬ ИГРУ"},
    {"GIFT BOX", Language::Russian, "ПОДАРОК"},
    {"RETRY", Language::Portuguese, "REPETIR"},
    {"RETRY", Language::Spanish, "OTRA VEZ"},
    {"NEXT", Language::Indonesian, "LANJUT"},
    {"MODIFY", Language::ChineseSimplified, "变换"},
    {"MODIFY", Language::ChineseTraditional, "變換"},
    {"GET KEYS", Language::ChineseTraditional, "取得鑰匙"},
    {"FROSTY", Language::Russian, "МОРОЗЕЦ"},
    {"Complete the path", Language::Russian, "Проложите путь"},
    {"TRIPLE THREAT", Language::Indonesian, "ANCAMAN TRIPEL"},
};

TEST(ReviewedCells, MendedCellsReadAsTheReviewerWroteThem) {
  for (const ReviewedCell& c : kReviewedCells)
    EXPECT_EQ(Cell(c.key, c.language), c.text) << c.key << " " << LanguageName(c.language);
}

// The sheet itself holds them (the generated table could be stale or hand-edited).
TEST(ReviewedCells, TheSheetHoldsEveryMendedCell) {
  std::ifstream in(std::filesystem::path(QUENZA_SOURCE_DIR) / "localisation" / "CSV_Translations.tsv");
  ASSERT_TRUE(in) << "no sheet";
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<TranslationTerm> terms = ReadTranslationSheet(text.str());
  for (const ReviewedCell& c : kReviewedCells) {
    const auto term = std::find_if(terms.begin(), terms.end(),
                                   [&](const TranslationTerm& t) { return t.EnglishTerm() == c.key; });
    ASSERT_NE(term, terms.end()) << c.key;
    EXPECT_EQ(term->GetTranslatedTerm(c.language), c.text) << c.key << " " << LanguageName(c.language);
  }
}

// Each language says one thing one way: no row keeps the word the reviewer replaced.
TEST(ReviewedCells, EachLanguageUsesOneWordForOneThing) {
  const struct {
    Language language;
    const char* replaced;
  } words[] = {
      {Language::Japanese, "ワープ"},       // teleporting is テレポート
      {Language::Japanese, "景品"},         // a prize is 賞品
      {Language::Korean, "안내하세요"},     // guiding the ball is 이끄세요
      {Language::Korean, "미스터리 선물"},  // a prize is 상품 (선물 is the gift)
      {Language::Indonesian, "GAME"},       // the game is PERMAINAN
      {Language::Spanish, "RESORTE"},       // Spain's Spanish, as 'coche' and 'vídeo': MUELLE
      {Language::Italian, "SUGGERIMENT"},   // a hint is an INDIZIO
      {Language::ChineseSimplified, "解开"},
      {Language::ChineseTraditional, "解開"},
  };
  for (const auto& w : words)
    for (const LocalizedTextTable::Term& term : Table())
      EXPECT_EQ(term.texts.Find(w.language)->find(w.replaced), std::string::npos)
          << term.key << " " << LanguageName(w.language) << ": " << *term.texts.Find(w.language);
}

// French sets ! ? : apart with a space that never breaks the line before the mark; the rows the
// layout relies on keep their cells exactly as they are.
TEST(ReviewedCells, FrenchPutsANoBreakSpaceBeforeTallPunctuation) {
  const std::string nbsp = "\u00a0";
  for (const LocalizedTextTable::Term& term : Table()) {
    const std::string key = term.key;
    if (key == "Best: {0}" || key == "Target: {0}" || key == "GO!") continue;
    const std::string& text = *term.texts.Find(Language::French);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '!' && text[i] != '?' && text[i] != ':') continue;
      EXPECT_TRUE(i >= 2 && text.compare(i - 2, 2, nbsp) == 0) << key << ": " << text;
    }
  }
}

}  // namespace
