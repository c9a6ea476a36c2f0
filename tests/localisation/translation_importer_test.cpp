// The importer's files: the committed outputs regenerate unchanged, character sets hold each code
// point once, and a failed run writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "localisation/character_sets.h"
#include "localisation/translation_importer.h"
#include "localisation/translation_sheet.h"
#include "localisation/utf8.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each name is spliced into a character set's file name, so its spelling must match what the
// importer writes. A name without a committed file makes the substr(3) of the seed test throw.
const char* kScripts[] = {"ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Russian",
                          "EnglishAndCatchAll"};

// Opened in binary so that byte order marks and line ends are compared as they are on disk. A file
// that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string CharacterSetFile(const std::string& script) { return "_GeneratedCharacterSet" + script + ".txt"; }

// Sorted because a directory iterator gives its entries in no fixed order. Folders are listed
// along with files.
std::vector<std::string> Files(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The loop has no step of its own: NextCodePoint moves pos past what it has read.
std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out += NextCodePoint(text, pos);
  return out;
}

// GoogleTest builds a new fixture for each test, so each works in a folder of its own. The
// importer gets only that folder: it reads the sheet there and writes its outputs beside it.
class ImporterTest : public ::testing::Test {
 protected:
  // The character set of one script from a one-run import of the sheet text (without the BOM).
  std::string ImportedSet(const std::string& sheet, const std::string& script) {
    dir.Write("CSV_Translations.tsv", sheet);
    // EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(RunTranslationImport(dir.str()), 0);
    const std::string text = ReadFile(dir.path() / CharacterSetFile(script));
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    // Drops the three bytes of the mark, so offsets in the result count from the start of the
    // seed.
    return text.substr(3);
  }
  testing_support::TempDir dir;
};

TEST_F(ImporterTest, CommittedOutputsAreExactlyWhatTheCommittedSheetGives) {
  const fs::path source = fs::path(QUENZA_SOURCE_DIR) / "localisation";
  // The import runs on a copy, since it writes next to its sheet and would otherwise put its
  // outputs into the source tree.
  fs::copy_file(source / "CSV_Translations.tsv", dir.path() / "CSV_Translations.tsv");
  ASSERT_EQ(RunTranslationImport(dir.str()), 0);
  EXPECT_EQ(ReadFile(dir.path() / "GeneratedLanguageDictionary.cpp"),
            ReadFile(source / "GeneratedLanguageDictionary.cpp"))
      << "the sheet changed: run scripts/regenerate --no-levels";
  // The import puts everything in one folder, but the committed sets live with the fonts and not
  // beside the dictionary source.
  for (const char* script : kScripts)
    EXPECT_EQ(ReadFile(dir.path() / CharacterSetFile(script)),
              ReadFile(fs::path(QUENZA_SOURCE_DIR) / "assets/fonts/charsets" / CharacterSetFile(script)))
        << "the font atlases' set is stale: " << script;
}

TEST_F(ImporterTest, EveryCharacterSetStartsWithTheSeedAndHoldsEachCodePointOnce) {
  const std::string seed = CharacterSetSeed();
  // As many as ASCII has printable characters, space to tilde: 126 - 32 + 1 = 95.
  ASSERT_EQ(seed.size(), 95u);
  EXPECT_EQ(seed.substr(0, 3), "! \"");
  EXPECT_EQ(seed.back(), '~');
  const fs::path charsets = fs::path(QUENZA_SOURCE_DIR) / "assets/fonts/charsets";
  for (const char* script : kScripts) {
    const std::string text = ReadFile(charsets / CharacterSetFile(script)).substr(3);
    // ValidUtf8 replaces bad bytes, so an unchanged result means there were none.
    EXPECT_EQ(ValidUtf8(text), text) << script;
    EXPECT_TRUE(text.starts_with(seed)) << script;
    const std::u32string points = CodePoints(text);
    // A std::set drops repeats, so equal sizes mean that no code point occurs twice.
    EXPECT_EQ(std::set<char32_t>(points.begin(), points.end()).size(), points.size()) << script;
  }
}

TEST_F(ImporterTest, RussianSetGetsCyrillicInOrderOfFirstUseAndLatinLettersStayInTheirSet) {
  // Twelve fields a row: the term, then eleven translations, the last one Russian.
  const std::string sheet =
      "A|ñ|中|中|x|日|x|x|x|x|한|ДАДА\n"
      "B|x|x|x|x|x|x|x|x|x|x|ЯДА\n";
  const std::string russian = ImportedSet(sheet, "Russian");
  // After the seed: this sheet's letters first, then those of the built-in terms ("РУССКИЙ", "ЯЗЫК").
  EXPECT_EQ(russian.substr(0, 95), CharacterSetSeed());
  // ДАДА gives Д and А, ЯДА adds only Я, РУССКИЙ adds Р, У, С, К, И and Й, and ЯЗЫК adds З and Ы.
  // The offset 95 counts bytes, which is right because the seed has one byte per character.
  EXPECT_TRUE(russian.substr(95).starts_with("ДАЯРУСКИЙЗЫ")) << russian.substr(95);
  EXPECT_EQ(ImportedSet(sheet, "EnglishAndCatchAll").find("ñ") != std::string::npos, true);
  for (const char* script : {"ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Russian"})
    EXPECT_EQ(ImportedSet(sheet, script).find("ñ"), std::string::npos) << script;
}

TEST_F(ImporterTest, CharacterSetsAreDeduplicatedByCodePointAndStayValidUtf8) {
  // 😀 and 😁 share their first UTF-16 unit; both must stay, each once. Bad bytes read as U+FFFD.
  const std::string set = ImportedSet("A|😀😁😀|x|x|x|x|x|x|x|x|x|x\nB|\xFF\xFE|x|x|x|x|x|x|x|x|x|x\n",
                                      "EnglishAndCatchAll");
  EXPECT_EQ(ValidUtf8(set), set);
  const std::u32string points = CodePoints(set);
  EXPECT_EQ(std::count(points.begin(), points.end(), U'😀'), 1);
  EXPECT_EQ(std::count(points.begin(), points.end(), U'😁'), 1);
  // However many replacements the two bad bytes give, the set keeps one.
  EXPECT_EQ(std::count(points.begin(), points.end(), U'\uFFFD'), 1);
}

TEST_F(ImporterTest, ControlCharactersNeverReachACharacterSet) {
  // The field holds a real tab, and then a backslash and an n as two separate characters. Whatever
  // the importer makes of that pair, no line break may come out.
  const std::string set = ImportedSet("A|tab\there\\nnext|x|x|x|x|x|x|x|x|x|x\n", "EnglishAndCatchAll");
  for (const char32_t c : CodePoints(set)) EXPECT_GE(c, 0x20u);
}

TEST_F(ImporterTest, ASheetWithoutTermsIsAnErrorAndWritesNothing) {
  // In turn: nothing at all, a mark with blank lines, a row one field short of twelve, and a full
  // row whose term is a quoted empty string.
  for (const std::string sheet : {"", "\xEF\xBB\xBF\n\n", "only|eleven|fields|a|b|c|d|e|f|g|h\n", "\"\"|a|b|c|d|e|f|g|h|i|j|k\n"}) {
    dir.Write("CSV_Translations.tsv", sheet);
    EXPECT_EQ(RunTranslationImport(dir.str()), 1);
    // The rounds share one folder, so an output left by an earlier sheet would show up here too.
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"CSV_Translations.tsv"});
  }
}

TEST_F(ImporterTest, AMissingSheetIsAnError) {
  EXPECT_EQ(RunTranslationImport(dir.str()), 1);
  EXPECT_EQ(RunTranslationImport((dir.path() / "no-such-folder").string()), 1);
  // Still empty, so the second call did not create the folder it was given.
  EXPECT_TRUE(Files(dir.path()).empty());
}

TEST_F(ImporterTest, AFailedWriteLeavesEveryEarlierOutputAsItWas) {
  dir.Write("CSV_Translations.tsv", "A|a|b|c|d|e|f|g|h|i|j|k\n");
  ASSERT_EQ(RunTranslationImport(dir.str()), 0);
  const std::string source = ReadFile(dir.path() / "GeneratedLanguageDictionary.cpp");
  const std::vector<std::string> before = Files(dir.path());
  // A folder stands where the Korean set goes, so that one file cannot be replaced.
  fs::remove(dir.path() / CharacterSetFile("Korean"));
  // It takes the file's own name, so the listing taken before still has to match afterwards.
  fs::create_directory(dir.path() / CharacterSetFile("Korean"));
  // Another term than in the first run, so a dictionary written by this run would differ from the
  // saved one.
  dir.Write("CSV_Translations.tsv", "B|a|b|c|d|e|f|g|h|i|j|k\n");
  EXPECT_EQ(RunTranslationImport(dir.str()), 1);
  EXPECT_EQ(ReadFile(dir.path() / "GeneratedLanguageDictionary.cpp"), source);
  EXPECT_EQ(Files(dir.path()), before) << "nothing left beside the outputs";
  EXPECT_TRUE(fs::is_directory(dir.path() / CharacterSetFile("Korean"))) << "not ours to remove";
}

TEST_F(ImporterTest, OutputsCarryAByteOrderMarkAndTheSourceHasNoBuiltInTerms) {
  // The sheet has its own mark and a CR LF line end. The mark must not become part of the first
  // term, which the search for the exact MENU entry shows.
  dir.Write("CSV_Translations.tsv", "\xEF\xBB\xBFMENU|a|b|c|d|e|f|g|h|i|j|k\r\n");
  ASSERT_EQ(RunTranslationImport(dir.str()), 0);
  const std::string source = ReadFile(dir.path() / "GeneratedLanguageDictionary.cpp");
  EXPECT_TRUE(source.starts_with("\xEF\xBB\xBF//"));
  EXPECT_NE(source.find("{\"MENU\"sv,"), std::string::npos);
  // The built-in terms lend their letters to the character sets, as the Russian test shows, but
  // get no entries here.
  EXPECT_EQ(source.find("LANGUAGE"), std::string::npos);
  EXPECT_EQ(source.find("ESPAÑOL"), std::string::npos);
}

}  // namespace
