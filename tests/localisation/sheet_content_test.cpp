// The translations themselves: every term, in order, with eleven cells that keep its placeholders,
// its letter case and the rows the game's layout relies on.
#include <gtest/gtest.h>

#include <regex>

#include "localisation/generated_language_dictionary.h"
#include "localisation/sheet_text.h"
#include "localisation/utf8.h"

namespace {

// Reads the table built from the generated source rather than the sheet file, so an edited sheet
// cell shows up in these tests only once that source has been generated again.
const LocalizedTextTable& Table() { return GeneratedLanguageDictionary::GeneratedLcalizedTexts(); }

// The expected keys in table order, matched by position. A term added to the sheet needs its key
// at the same place here, since one inserted in the middle shifts every later key and each of
// those then reports a mismatch.
const char* kTerms[] = {
    "MENU", "CONTINUE", "SETTINGS", "PAUSE", "PAUSED", "RESUME", "RETRY", "GAME OVER", "Level {0}", "Level",
    "LEVEL CLEARED", "BACK", "SHARE", "Loading", "COMPLETED", "RATE US", "THANK YOU!", "GO!", "Zorbelin",
    "Best: {0}", "Moves", "NEXT", "REPLAY", "HINTS", "CONGRATULATIONS", "LOCKED", "UNLOCK", "TRY AGAIN",
    "PREVIEW", "UNLOCK PACK", "GET KEYS", "LET US KNOW", "OK", "PLEASE SEND US AN EMAIL AND LET US KNOW WHY",
    "NO THANK YOU", "NO THANKS", "CONTACT US", "LET US KNOW WHAT YOU THINK!", "ASK ME LATER", "NOT REALLY",
    "HAVING FUN?", "UNLOCK ALL", "KEYS", "PACK COMPLETED!", "YES", "WOULD YOU LIKE TO RATE THE GAME?",
    "ENJOYING THE GAME?", "THANKS FOR YOUR FEEDBACK", "RATE IT", "Target: {0}", "DONE", "OPEN", "CLASSIC",
    "Complete the path", "ORIGIN", "MOTION", "SPRING", "RANGE", "RELAX", "MOVING BALLS", "CHANGE DIRECTION",
    "LARGE GRID CHALLENGE", "MULTI-BALL", "Solve multiple paths", "GUMBALLS", "JAWBREAKER", "CANDY BAR",
    "SUGAR RUSH", "GUIDE ALL THE BALLS", "MULTI-MOVING-MAYHEM", "WIDE OPEN SPACES", "TRIPLE THREAT", "PYRAMIDS",
    "Teleport home", "LUXOR", "OSIRIS", "ANUBIS", "THOTH", "PORTING PYRAMID FUN", "MECHANICAL MACHINATIONS",
    "HOT SPRINGS", "DOUBLE TELEPORTING", "DRIVE", "Guide the car", "COMMUTE", "TRAFFIC", "ROADWORKS",
    "METROPOLIS", "DON'T CRASH", "MULTI CAR MADNESS", "ROAD BLOCKS APLENTY", "A BIT OF EVERYTHING", "ICE",
    "Slide the blocks", "ICEBERG", "GLACIER", "FROSTY", "AVALANCHE", "SLIDE TO YOUR GOAL", "MOVING SNOWBALLS",
    "COLD CONTRAPTIONS", "BIG FREEZE", "FREE HINT", "FREE HINT (VIDEO)", "FREE HINT - VIDEO", "MUSIC ON",
    "MUSIC OFF", "SOUND FX ON", "SOUND FX OFF", "MOVING TILES", "USE TILE TO CARRY THE BALL", "REVERSE SPRINGS",
    "SPRING REVERSES BALL DIRECTION", "TELEPORTERS", "ENTER PYRAMID TO TELEPORT BALL", "SWITCHES",
    "ROLL PAST SWITCH TO ROTATE TILES", "SLIDING TILES", "ICE TILES SLIDE UNTIL IT HITS ANOTHER", "MOVING CARS",
    "SHIFT CAR WITH TILE TO GUIDE IT HOME", "TRY IT?", "CAN YOU SOLVE MULTIPLE PATHS?", "TELEPORTING PYRAMIDS",
    "SOLVE MULTIPLE PATHS TO WIN", "USE HINTS WHEN YOU GET STUCK.", "YOU HAVE ENOUGH KEYS. LET'S TRY MULTI-BALL.",
    "YOU HAVE ENOUGH KEYS. LET'S TRY PYRAMIDS.", "NO", "MYSTERY PRIZE", "PICK A BOX",
    "Your free gift is ready to be collected.", "Set reminder for next free gift?", "Gift Reminder", "GIFT BOX",
    "HINT", "KEY", "Skip (Video)", "FAST FORWARD", "HOLD FAST FORWARD BUTTON TO SPEED UP.", "VIDEO", "MODIFY",
    "CHANGE TRACKS", "VIBRATION ON", "VIBRATION OFF", "CLAIM PRIZE", "REWARDED", "WATCH AN AD", "HOW TO PLAY",
    "Guide the ball to the red goal tile", "¥ $ ฿ € £ ₽ ₩ ₹", "No Internet",
    // Texts of our own, added after the first 152.
    "Progress cannot be saved", "ACHIEVEMENTS", "PACK", "No hints left", "+1 HINT", "Level not found", "PLAY",
    "GUIDE THE BALL TO THE RED FINISH TILE", "1 KEY", "2 KEYS", "+1 KEY", "+2 KEYS", "1 HINT", "2 HINTS", "3 HINTS",
    "+2 HINTS", "+3 HINTS", "Advertisement",
    "Saved progress cannot be read yet: trying again", "Saved progress was damaged and has been set aside"};

// Lists the numbered placeholders of a text, repeats included, so that a cell can be compared with
// its key: "第{0}关" and "Level {0}" both give one "{0}". A cell that drops, doubles or renumbers a
// placeholder gives a different list.
std::vector<std::string> Placeholders(const std::string& text) {
  // Static, so the pattern is compiled once; the first test calls this twice for each of 172 × 11
  // cells.
  static const std::regex placeholder(R"(\{\d+\})");
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
    found.push_back(it->str());
  // Sorted because a translation may need its placeholders in another order than the English; only
  // which ones occur, and how often, counts.
  std::sort(found.begin(), found.end());
  return found;
}

// A small letter of the Latin or Cyrillic alphabets the translations use.
bool IsSmallLetter(char32_t c) {
  // 0xDF to 0xFF runs from ß to ÿ, with the division sign 0xF7 in the middle left out because it
  // is no letter. 0x430 to 0x45F holds а to я and the letters after them, such as ё at 0x451.
  return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x430 && c <= 0x45F);
}

TEST(SheetContent, HoldsEveryTermInOrderWithElevenFilledCells) {
  // The literal count makes a change to the list a deliberate one: adding or removing a term means
  // changing this number too.
  ASSERT_EQ(std::size(kTerms), 172u);
  // Has to stop the test on a mismatch, because the loop below indexes kTerms once per table term
  // and a longer table would read past its end.
  ASSERT_EQ(Table().size(), std::size(kTerms));
  std::size_t i = 0;
  for (const LocalizedTextTable::Term& term : Table()) {
    EXPECT_EQ(term.key, kTerms[i++]);
    // Also fatal for the sake of an index: column below steps through kTranslatedLanguages once
    // per cell.
    ASSERT_EQ(term.texts.size(), 11u) << term.key;
    std::size_t column = 0;
    for (const auto& [language, text] : term.texts) {
      // Cells must come in the column order of kTranslatedLanguages, not just be present.
      EXPECT_EQ(language, kTranslatedLanguages[column++]) << term.key;
      EXPECT_FALSE(text.empty()) << term.key << " " << LanguageName(language);
      // Trimming must change nothing, so a stray space at either end of a cell fails.
      EXPECT_EQ(TrimWhiteSpace(text), text) << term.key << " " << LanguageName(language);
      EXPECT_EQ(ValidUtf8(text), text);
      // The key is the English text, so its own placeholders are the ones each cell has to carry.
      EXPECT_EQ(Placeholders(text), Placeholders(term.key)) << term.key << " " << LanguageName(language);
    }
  }
  // A null result means the generated table has no such key.
  EXPECT_EQ(Table().Find("ENGLISH"), nullptr) << "the built-in terms stay built in";
  EXPECT_EQ(Table().Find("LANGUAGE"), nullptr);
}

TEST(SheetContent, UpperCaseTermsStayUpperCaseInLatinAndCyrillic) {
  // Chinese, Japanese and Korean are left out because their scripts have no letter case.
  const Language cased[] = {Language::Spanish, Language::French, Language::German, Language::Indonesian,
                            Language::Portuguese, Language::Italian, Language::Russian};
  for (const LocalizedTextTable::Term& term : Table()) {
    // Picks keys with at least one capital and no small letter: "+1 HINT" is checked, while "Level
    // {0}" and the row of currency signs are skipped.
    if (!std::regex_search(term.key, std::regex("[A-Z]")) || std::regex_search(term.key, std::regex("[a-z]")))
      continue;
    for (const Language language : cased) {
      const std::string& text = *term.texts.Find(language);
      // NextCodePoint moves pos on, so the loop has no step of its own. Testing single bytes would
      // go wrong: the apostrophe in "C’EST PARTI !" starts with byte 0xE2, which IsSmallLetter
      // would take for â. As ß counts as small, German capitals have to be written with SS, as in
      // "HEISSE FEDERN".
      for (std::size_t pos = 0; pos < text.size();)
        EXPECT_FALSE(IsSmallLetter(NextCodePoint(text, pos))) << term.key << " " << LanguageName(language) << ": " << text;
    }
  }
}

TEST(SheetContent, RowsTheLayoutReliesOnAreExact) {
  const struct {
    const char* key;
    // Cells stand in the order of kTranslatedLanguages, from Spanish to Russian. Each row must
    // list all eleven, since a shorter list still compiles and leaves null pointers at its end.
    std::array<const char*, 11> cells;
  } rows[] = {
      {"Level {0}", {"Nivel {0}", "第{0}关", "第{0}關", "Niveau {0}", "Level {0}", "Level {0}", "Tingkat {0}",
                     "Nível {0}", "Livello {0}", "레벨 {0}", "Уровень {0}"}},
      {"Best: {0}", {"Mejor intento: {0}", "最佳：{0}", "最佳：{0}", "Meilleur : {0}", "Best: {0}", "Rekord: {0}",
                     "Terbaik: {0}", "Melhor: {0}", "Migliore: {0}", "최고 점수 : {0}", "Рекорд: {0}"}},
      {"Target: {0}", {"Objetivo: {0}", "目标：{0}", "目標：{0}", "Cible : {0}", "ターゲット: {0}", "Ziel: {0}",
                       "Target: {0}", "Meta: {0}", "Obiettivo: {0}", "타켓 : {0}", "Цель: {0}"}},
      {"Moves", {"Movimientos", "移动次数", "移動次數", "Mouvements", "ムーブ", "Züge", "PINDAH", "Movimentos",
                 "Mosse", "움직인 횟수", "Ходов"}},
      {"GO!", {"¡INICIO!", "开始！", "開始！", "C’EST PARTI !", "GO!", "LOS!", "AYO!", "VAI!", "VAI!", "시작!",
               "ВПЕРЕД!"}},
      {"YES", {"SÍ", "是", "是", "OUI", "はい", "JA", "YA", "SIM", "SI", "네", "ДА"}},
      {"¥ $ ฿ € £ ₽ ₩ ₹", {"¥ $ € £ ฿ ₽ ₩ ₹", "¥$฿€£₽₩₹", "¥$฿€£₽₩₹", "¥ $ ฿ € £ ₽ ₩ ₹", "¥$฿€£₽₩₹",
                           "¥ $ ฿ € £ ₽ ₩ ₹", "¥ $ ฿ € £ ₽ ₩ ₹", "¥ $ ฿ € £ ₽ ₩ ₹", "¥ $ ฿ € £ ₽ ₩ ₹",
                           "¥ $ ฿ € £ ₽ ₩ ₹", "¥ $ ฿ € £ ₽ ₩ ₹"}},
      {"Zorbelin", {"Zorbelin", "Zorbelin", "Zorbelin", "Zorbelin", "Zorbelin", "Zorbelin", "Zorbelin", "Zorbelin",
                    "Zorbelin", "Zorbelin", "Zorbelin"}},
  };
  for (const auto& row : rows) {
    const LanguageTexts* texts = Table().Find(row.key);
    // Stops before the lookups below dereference a missing term.
    ASSERT_NE(texts, nullptr) << row.key;
    for (std::size_t i = 0; i < 11; ++i)
      EXPECT_EQ(*texts->Find(kTranslatedLanguages[i]), row.cells[i]) << row.key << " " << LanguageName(kTranslatedLanguages[i]);
  }
}

}  // namespace
