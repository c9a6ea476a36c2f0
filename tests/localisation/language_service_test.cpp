// The language choice, the store key, the merge and the lookup, over an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "localisation/generated_language_dictionary.h"
#include "localisation/language_service.h"

namespace {

// Drives LanguageService through four callbacks that hand it an in-memory store, a device
// language, a table of generated terms and a log. A test sets these members, then calls Service,
// which builds the service on first use and returns the same one until Restart drops it. The store
// outlives a restart, so a choice written by one service can be read by the next. The counter and
// the log show when the merged table is built and which rows it replaced.
class LanguageServiceTest : public ::testing::Test {
 protected:
  // A service over the real generated table, or over `generated` when a test sets it first.
  LanguageService& Service() {
    // Built on demand, so a test can fill the store before the service exists. The callbacks
    // capture the fixture and read its members when called: a device language changed later is
    // still seen if the service has not asked for it yet.
    if (!service) {
      service = std::make_unique<LanguageService>(LanguageServiceDeps{
          .store = [this]() -> engine::Prefs& { return store; },
          .deviceLanguage = [this] { return device; },
          .generatedTerms = [this]() -> const LocalizedTextTable& {
            // Counts requests for the table, which lets tests prove that the merge happens once,
            // or not at all.
            ++generatedReads;
            return useGenerated ? generated : GeneratedLanguageDictionary::GeneratedLcalizedTexts();
          },
          .log = [this](const std::string& line) { log.push_back(line); },
      });
    }
    return *service;
  }
  // A service as a new process on the same store would see it.
  void Restart() { service.reset(); }

  // Stands before the service in declaration order, so it is still alive while the service is
  // destroyed.
  engine::Prefs store;
  Language device = Language::English;
  bool useGenerated = false;
  LocalizedTextTable generated;
  int generatedReads = 0;
  std::vector<std::string> log;
  std::unique_ptr<LanguageService> service;
};

TEST_F(LanguageServiceTest, FirstRunFoldsTheDeviceLanguageAndStoresIt) {
  const struct {
    Language device, chosen;
    const char* stored;
  } cases[] = {
      {Language::German, Language::German, "German"},
      {Language::Chinese, Language::ChineseSimplified, "ChineseSimplified"},
      {Language::ChineseTraditional, Language::ChineseTraditional, "ChineseTraditional"},
      {Language::Dutch, Language::English, "English"},
      {Language::Unknown, Language::English, "English"},
      {Language::Russian, Language::Russian, "Russian"},
  };
  // Each case needs both an empty store and a new service; otherwise the choice of the previous
  // case would be found again. Dutch and Unknown fold to English, and plain Chinese to the
  // simplified script.
  for (const auto& c : cases) {
    store.DeleteAll();
    Restart();
    device = c.device;
    EXPECT_EQ(Service().SelectedLanguage(), c.chosen) << c.stored;
    EXPECT_EQ(store.GetString(LanguageService::kStoreKey), c.stored);
    EXPECT_TRUE(store.dirty()) << "a first-run choice waits for the next flush";
  }
}

TEST_F(LanguageServiceTest, StoredNameIsReadIgnoringCaseAndWinsOverTheDevice) {
  store.SetString(LanguageService::kStoreKey, "korean");
  device = Language::French;
  EXPECT_EQ(Service().SelectedLanguage(), Language::Korean);
  // Reading does not rewrite the name in its usual spelling: "korean" keeps its small k.
  EXPECT_EQ(store.GetString(LanguageService::kStoreKey), "korean");  // left as it was
}

TEST_F(LanguageServiceTest, StoredNameThatIsNoLanguageIsReplacedAndFlushedAtOnce) {
  // An unknown name, an empty one, a number written as text and a real name with a trailing space.
  // The last shows that the stored name is not trimmed before it is compared.
  for (const char* damaged : {"Klingon", "", "10", "English "}) {
    store.DeleteAll();
    store.SetString(LanguageService::kStoreKey, damaged);
    // Flushes the damaged value first, so the case begins with a store that has nothing pending,
    // as after a normal shutdown.
    store.Save();
    Restart();
    device = Language::Italian;
    EXPECT_EQ(Service().SelectedLanguage(), Language::Italian) << damaged;
    EXPECT_EQ(store.GetString(LanguageService::kStoreKey), "Italian");
    EXPECT_FALSE(store.dirty()) << "the fresh choice is flushed at once";
    EXPECT_EQ(Service().LocalizedText("YES"), "SI");
  }
  // The loop left "Italian" in the store, and this overwrites it with a number. The device is
  // still Italian, so the same fallback gives the expected answer.
  store.SetInt(LanguageService::kStoreKey, 7);  // a value of another kind is damaged as well
  Restart();
  EXPECT_EQ(Service().SelectedLanguage(), Language::Italian);
}

TEST_F(LanguageServiceTest, StoredPlatformLanguageOutsideTheTwelveIsTakenAsSelected) {
  // A stored Dutch is kept as it is, whereas a Dutch device on first run is folded to English.
  // With no Dutch cells, lookups give back the English text.
  store.SetString(LanguageService::kStoreKey, "Dutch");
  EXPECT_EQ(Service().SelectedLanguage(), Language::Dutch);
  EXPECT_EQ(Service().LocalizedText("MOVES"), "MOVES");
  std::string font = "x";
  EXPECT_FALSE(Service().TryGetFont("OswaldBold_SDF", font));
  // A failed font lookup also empties the output, so the caller must not count on its earlier
  // value surviving.
  EXPECT_EQ(font, "");
}

TEST_F(LanguageServiceTest, WriteTakesEffectAtOnceAndIsStored) {
  device = Language::German;
  EXPECT_EQ(Service().SelectedLanguage(), Language::German);
  // Clears the pending mark left by the first-run choice. The dirty check further down then speaks
  // for the explicit write alone.
  store.Save();
  Service().SetSelectedLanguage(Language::Japanese);
  EXPECT_EQ(Service().SelectedLanguage(), Language::Japanese);
  EXPECT_EQ(store.GetString(LanguageService::kStoreKey), "Japanese");
  EXPECT_TRUE(store.dirty()) << "the write waits for the store's next flush";
  Restart();
  // The device is still German, so Japanese can come only from the store.
  EXPECT_EQ(Service().SelectedLanguage(), Language::Japanese);
}

TEST_F(LanguageServiceTest, LooksTermsUpIgnoringCaseInEveryLanguage) {
  const struct {
    Language language;
    const char* english;
    const char* expected;
  } cases[] = {
      {Language::English, "MOVES", "MOVES"},
      {Language::German, "MOVES", "Züge"},
      {Language::German, "moves", "Züge"},
      {Language::Russian, "LEVEL {0}", "Уровень {0}"},
      {Language::ChineseSimplified, "level {0}", "第{0}关"},
      {Language::Japanese, "Best: {0}", "Best: {0}"},
      {Language::Spanish, "Zorbelin", "Zorbelin"},
      {Language::Korean, "target: {0}", "타켓 : {0}"},
      {Language::French, "LANGUAGE", "LANGUE"},
      {Language::French, "ENGLISH", "FRANÇAIS"},
      {Language::Korean, "english", "한국어"},
      {Language::Portuguese, "go!", "VAI!"},
      {Language::Italian, "CONNECT", "CONNECT"},
      {Language::Japanese, "", ""},
      {Language::English, "", ""},
  };
  // One service serves all the cases, so switching language must also work after the merged table
  // exists. "LEVEL {0}" finds the term "Level {0}", and its placeholder comes back unfilled.
  // "CONNECT" is no term and returns as given, while the row "ENGLISH" holds each language's own
  // name: "FRANÇAIS" for French.
  for (const auto& c : cases) {
    Service().SetSelectedLanguage(c.language);
    EXPECT_EQ(Service().LocalizedText(c.english), c.expected)
        << LanguageName(c.language) << " " << c.english;
  }
}

TEST_F(LanguageServiceTest, MergeReplacesBuiltInRowsOnceAndLeavesTheBuiltInTableAlone) {
  useGenerated = true;
  // Spelled in small letters on purpose: it must replace the built-in "LANGUAGE", which shows that
  // the merge matches keys without regard to case.
  generated.Add("language", {{Language::French, "LANGAGE"}});
  generated.Add("MOVES", {{Language::German, "Züge"}});
  Service().SetSelectedLanguage(Language::French);
  EXPECT_EQ(Service().LocalizedText("LANGUAGE"), "LANGAGE");
  EXPECT_EQ(Service().LocalizedText("Language"), "LANGAGE");
  // The replaced row has no Spanish cell any more: English is shown.
  Service().SetSelectedLanguage(Language::Spanish);
  // The merge swaps whole rows and does not fill gaps from the old one. The generated row has a
  // French cell only, so the built-in "IDIOMA" is gone and the lookup falls back to the key it was
  // given.
  EXPECT_EQ(Service().LocalizedText("LANGUAGE"), "LANGUAGE");
  // One line after three lookups, with the key as the generated table spells it. "MOVES" replaces
  // nothing and is not logged.
  EXPECT_EQ(log, std::vector<std::string>{"GameLanguage -> localizedTexts -> Replacing Default Value -> 'language'"});
  EXPECT_EQ(generatedReads, 1);
  // Two built-in rows plus "MOVES" make three, because "language" takes the place of a row instead
  // of adding one.
  EXPECT_EQ(Service().LocalizedTexts().size(), 3u);

  const LocalizedTextTable& builtIn = Service().DefaultLocalizedTexts();
  ASSERT_EQ(builtIn.size(), 2u);
  ASSERT_NE(builtIn.Find("LANGUAGE"), nullptr);
  // The merge works on a copy: the built-in table keeps "LANGUE" and gains no "MOVES" row.
  EXPECT_EQ(*builtIn.Find("LANGUAGE")->Find(Language::French), "LANGUE");
  EXPECT_EQ(*builtIn.Find("LANGUAGE")->Find(Language::Spanish), "IDIOMA");
  EXPECT_EQ(builtIn.Find("MOVES"), nullptr);
}

TEST_F(LanguageServiceTest, EmptyGeneratedTableLeavesTheBuiltInTerms) {
  useGenerated = true;
  Service().SetSelectedLanguage(Language::Russian);
  // The generated table is empty here, so the Russian word comes from the built-in row, found
  // under a key in another case.
  EXPECT_EQ(Service().LocalizedText("language"), "ЯЗЫК");
  EXPECT_EQ(Service().LocalizedText("MOVES"), "MOVES");
  EXPECT_TRUE(log.empty());
}

TEST_F(LanguageServiceTest, EnglishNeverBuildsTheMergedTable) {
  Service().SetSelectedLanguage(Language::English);
  EXPECT_EQ(Service().LocalizedText("MOVES"), "MOVES");
  // Keys are already the English texts, so an English lookup returns its argument without asking
  // for the generated table.
  EXPECT_EQ(generatedReads, 0);
}

TEST_F(LanguageServiceTest, FontMapReplacesDesignFontsForCjkAndRussianOnly) {
  const struct {
    Language language;
    const char* design;
    bool found;
    const char* font;
  } cases[] = {
      {Language::Japanese, "oswaldbold_sdf", true, "NotoSansMonoCJKscBold_Jap_SDF"},
      {Language::ChineseSimplified, "HussarBdRC2CurrencySDF", true, "NotoSansMonoCJKscBold_ChineseSimplified_SDF"},
      {Language::ChineseTraditional, "SOHOMAEXTRABOLD_SDF", true, "NotoSansMonoCJKscBold_ChineseTraditional_SDF"},
      {Language::Korean, "SohomaExtrabold_SDF_DrawOnTop", true, "NotoSansMonoCJKscBold_Korean_SDF"},
      {Language::Russian, "SohomaExtraBold_PackTitle", true, "NotoSansMonoCJKscBold_Russian_SDF"},
      {Language::French, "OswaldBold_SDF", false, ""},
      {Language::English, "OswaldBold_SDF", false, ""},
      {Language::Japanese, "DejaVuSans", false, ""},
      {Language::Japanese, "", false, ""},
      {Language::Unknown, "OswaldBold_SDF", false, ""},
  };
  // Design names match in any letter case, as "oswaldbold_sdf" shows. A language without a face of
  // its own and a font outside the map both report false.
  for (const auto& c : cases) {
    Service().SetSelectedLanguage(c.language);
    // Filled beforehand so that a miss must visibly clear it; an untouched string would still read
    // "stale".
    std::string font = "stale";
    EXPECT_EQ(Service().TryGetFont(c.design, font), c.found) << c.design;
    EXPECT_EQ(font, c.font) << c.design;
  }
}

}  // namespace
