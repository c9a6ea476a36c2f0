// Runs one import: read, merge, clean, then write the source and the six character sets.
#include "localisation/translation_importer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/resources/text_file.h"
#include "engine/store/data_files.h"
#include "localisation/character_sets.h"
#include "localisation/game_language.h"
#include "localisation/generated_source_writer.h"
#include "localisation/translation_sheet.h"
#include "localisation/utf8.h"

namespace fs = std::filesystem;

namespace {

// The UTF-8 bytes of U+FEFF, put in front of the generated source and every character set.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void Log(const std::string& line) { engine::LogLine("TranslationImporter -> " + line); }

// Replaces only the first {0}, which is three characters long: "Set{0}.txt" with "A" gives
// "SetA.txt". A format without {0} comes back unchanged, so all the character sets would then
// share one file name.
std::string FormatName(const std::string& format, const std::string& value) {
  std::string name = format;
  if (const auto at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, value);
  return name;
}

}  // namespace

// The engine is asked only when one exists, so the command-line import can run without it. An
// empty data folder option falls back to the default one.
std::string DefaultTranslationsFolder() {
  std::string dataDir = engine::Engine::Exists() ? engine::Engine::Get().options().dataDir : std::string();
  if (dataDir.empty()) dataDir = engine::DefaultDataDir();
  return (fs::path(dataDir) / "TranslationImporter").string();
}

// Overwrites a folder set in the scene. The import's result is dropped here, so a failure shows
// only in the log.
void TranslationImporterController::Start() {
  translationsFolderPath = DefaultTranslationsFolder();
  ImportTranslationTextFromCSV();
}

// False means the file could not be read. A readable sheet without a single usable line still
// gives true and leaves translationTerms empty, which the import checks later.
bool TranslationImporterController::ReadSheet() {
  const fs::path sheet = fs::path(translationsFolderPath) / translationCSV;
  const engine::TextFile read = engine::ReadTextFile(sheet);
  if (!read.text) {
    Log("the sheet '" + sheet.string() + "' " + read.problem);
    return false;
  }
  bool hadInvalid = false;
  const std::string text = ValidUtf8(*read.text, &hadInvalid);
  if (hadInvalid) Log("'" + sheet.string() + "' is not valid UTF-8; bad bytes read as U+FFFD");
  int skipped = 0;
  translationTerms = ReadTranslationSheet(text, &skipped);
  Log("read " + std::to_string(translationTerms.size()) + " terms from '" + sheet.string() + "' (" +
      std::to_string(skipped) + " lines skipped)");
  return true;
}

void TranslationImporterController::RemoveAnyEmptyTermsAndDuplicateKeys() { RemoveEmptyTerms(translationTerms); }

// Clearing first means a failed read leaves no terms of an earlier run behind.
bool TranslationImporterController::ImportTranslationTextFromCSV() {
  translationTerms.clear();
  if (!ReadSheet()) return false;
  RemoveAnyEmptyTermsAndDuplicateKeys();
  // Tested after the cleaning, so a sheet whose English fields are all just quotes also stops here
  // and the files of the last good import stay as they are.
  if (translationTerms.empty()) {
    Log("the sheet holds no term; nothing written");
    return false;
  }

  // The source and the six character sets land together, or none of them changes.
  std::vector<engine::DataFiles::FileText> files;
  files.push_back({generatedGameLanguageFileName, std::string(kByteOrderMark) + GeneratedSourceText(translationTerms)});
  // The built-in terms join the character sets only; the source above is written without them.
  std::vector<TranslationTerm> withBuiltIns = translationTerms;
  MergeTableRows(withBuiltIns, GameLanguage::GetDefaultLocalizedTexts());
  for (const CharacterSet& set : BuildCharacterSets(withBuiltIns))
    files.push_back({FormatName(generatedCharacterSetFileNameFormat, set.scriptName), std::string(kByteOrderMark) + set.text});
  if (auto written = engine::DataFiles::WriteAll(translationsFolderPath, files); !written) {
    Log("cannot write the generated files: " + written.error);
    return false;
  }
  engine::LogLine("DONE SAVING TRANSLATIONS TO CODE FORMATTED FILE");
  engine::LogLine("DONE SAVING TRANSLATIONS TO CHARACTER SET ATLAS FILES");
  return true;
}

void RegisterTranslationImporter(engine::ComponentRegistry& registry) {
  registry.Register<TranslationImporterController>("TranslationImporterController");
}

// Calls the import directly because Start would replace the given folder with the default one.
int RunTranslationImport(const std::string& dir) {
  TranslationImporterController importer;
  importer.translationsFolderPath = dir.empty() ? DefaultTranslationsFolder() : dir;
  if (!importer.ImportTranslationTextFromCSV()) {
    Log("import failed");
    return 1;
  }
  // The count leaves out the built-in terms, since those were merged into a copy.
  Log("wrote " + std::to_string(importer.translationTerms.size()) + " terms and 6 character sets to '" +
      importer.translationsFolderPath + "'");
  return 0;
}
