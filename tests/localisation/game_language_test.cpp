// GameLanguage over a running engine: the device option, the store, curved titles, and the
// importer run in a process that has already looked texts up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/text.h"
#include "localisation/game_language.h"
#include "localisation/refits_to_text.h"
#include "localisation/translation_importer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs the static GameLanguage calls against a live engine whose data folder is a fresh temporary
// directory. Start must come first in a test, since it creates the engine that holds the device
// language, the store and the log. The curve probe sits beside a text on the same object and
// records what that text says when a refit is asked for. The importer tests then write a small
// sheet, run the import in the same process and inspect the files and log lines it leaves.
class CurveProbe : public engine::Component, public RefitsToText {
 public:
  void RefreshCurve() override {
    ++refreshes;
    // Copies the text during the call, so a refit made before the translation was assigned would
    // record the English words.
    textAtRefresh = GetComponent<engine::SdfText>()->text;
  }
  int refreshes = 0;
  std::string textAtRefresh;
};

class GameLanguageTest : public ::testing::Test {
 protected:
  void Start(const std::string& deviceLanguage) {
    engine::EngineOptions o;
    o.dataDir = data.str();
    o.deviceLanguage = deviceLanguage;
    // Log lines are kept in memory because the importer test searches them afterwards.
    o.keepLogLines = true;
    o.logToStderr = false;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  // Declared before the engine, so it is destroyed after it: the folder outlives the engine that
  // works in it.
  testing_support::TempDir data;
  std::unique_ptr<engine::Engine> engine_;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(GameLanguageTest, FirstReadTakesTheLanguageOption) {
  Start("de_DE.UTF-8");
  EXPECT_EQ(GameLanguage::SelectedLanguage(), Language::German);
  EXPECT_EQ(engine_->prefs().GetString("Localizer_defLang"), "German");
  EXPECT_EQ(GameLanguage::LocalizedText("Moves"), "Züge");
}

TEST_F(GameLanguageTest, LocalizesATextObjectAndRefitsItsCurve) {
  Start("");
  GameLanguage::SetSelectedLanguage(Language::French);
  engine::Scene scene("Test");
  engine::GameObject& curved = scene.CreateObject("Title");
  auto* title = curved.AddComponent<engine::SdfText>();
  auto* probe = curved.AddComponent<CurveProbe>();
  GameLanguage::LocalizeAndResetCurveForTextObject("TRY AGAIN", *title);
  EXPECT_EQ(title->text, "ESSAYEZ ENCORE");
  EXPECT_EQ(probe->refreshes, 1);
  EXPECT_EQ(probe->textAtRefresh, "ESSAYEZ ENCORE") << "the curve is fitted to the new text";

  // With no component to refit on the object, the same call must still translate the text.
  auto* flat = scene.CreateObject("Plain").AddComponent<engine::SdfText>();
  GameLanguage::LocalizeAndResetCurveForTextObject("LEVEL CLEARED", *flat);
  EXPECT_EQ(flat->text, "NIVEAU TERMINÉ");
}

TEST_F(GameLanguageTest, ImporterMergesThePristineBuiltInTermsAfterLookups) {
  Start("");
  GameLanguage::SetSelectedLanguage(Language::German);
  ASSERT_EQ(GameLanguage::LocalizedText("MENU"), "MENÜ");  // the merged table now exists
  // Still the two built-in rows, although the merged table built by the lookup above holds the
  // generated rows too.
  EXPECT_EQ(GameLanguage::GetDefaultLocalizedTexts().size(), 2u);

  testing_support::TempDir dir;
  // Eleven cells follow the key. The German one is the plain letter "e", so this sheet itself
  // brings in no "Ü".
  dir.Write("CSV_Translations.tsv", "MENU|MENÚ|a|b|c|d|e|f|g|h|i|j\n");
  ASSERT_EQ(RunTranslationImport(dir.str()), 0);
  const std::string latin = ReadFile(dir.path() / "_GeneratedCharacterSetEnglishAndCatchAll.txt");
  EXPECT_NE(latin.find("Ú"), std::string::npos);  // the new sheet
  EXPECT_NE(latin.find("Ñ"), std::string::npos);  // the built-in terms ("ESPAÑOL")
  // The "MENÜ" looked up earlier lives in the merged table. Finding its letter here would mean
  // that the import started from that table instead of the built-in terms.
  EXPECT_EQ(latin.find("Ü"), std::string::npos) << "cells of the old generated table leaked in";
  EXPECT_TRUE(engine_->log().Contains("DONE SAVING TRANSLATIONS TO CODE FORMATTED FILE"));
  EXPECT_TRUE(engine_->log().Contains("DONE SAVING TRANSLATIONS TO CHARACTER SET ATLAS FILES"));
}

TEST_F(GameLanguageTest, ImporterComponentWorksInTheDataFoldersTranslationImporter) {
  Start("");
  data.Write("TranslationImporter/CSV_Translations.tsv", "MENU|MENÚ|a|b|c|d|e|f|g|h|i|j\n");
  TranslationImporterController importer;
  importer.Start();
  // Start itself fills in the folder, as the test leaves the field untouched.
  EXPECT_EQ(importer.translationsFolderPath, (data.path() / "TranslationImporter").string());
  EXPECT_TRUE(std::filesystem::exists(data.path() / "TranslationImporter/GeneratedLanguageDictionary.cpp"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "TranslationImporter/_GeneratedCharacterSetKorean.txt"));
  EXPECT_EQ(RunTranslationImport(""), 0) << "an empty folder means the same default";
}

}  // namespace
