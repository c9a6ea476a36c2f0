// The authoring tool that turns the translators' sheet into the generated term table's source
// and the per-script character sets of the font atlases.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "localisation/translation_term.h"

namespace engine {
class ComponentRegistry;
}

class TranslationImporterController : public engine::Component {
 public:
  using TranslationTerm = ::TranslationTerm;

  static constexpr const char* translationCSV = "CSV_Translations.tsv";
  static constexpr const char* generatedGameLanguageFileName = "GeneratedLanguageDictionary.cpp";
  std::string generatedCharacterSetFileNameFormat = "_GeneratedCharacterSet{0}.txt";
  std::string translationsFolderPath;
  std::vector<TranslationTerm> translationTerms;

  // Imports from the data folder's "TranslationImporter".
  void Start() override;

  // Reads and merges the sheet in translationsFolderPath, then writes the outputs there. Every
  // output goes to a temporary file first and all are renamed at the end, so a failed run changes
  // nothing. Returns false (and logs why) when the sheet is missing, holds no term, or a file
  // cannot be written.
  bool ImportTranslationTextFromCSV();
  void RemoveAnyEmptyTermsAndDuplicateKeys();

 private:
  bool ReadSheet();
};

// Makes the importer available to scene files under its class name.
void RegisterTranslationImporter(engine::ComponentRegistry& registry);

// The command-line import: DIR holds CSV_Translations.tsv and receives the outputs (empty: the
// data folder's "TranslationImporter"). Returns the process exit code.
int RunTranslationImport(const std::string& dir);

// The default import folder: the data folder joined with "TranslationImporter".
std::string DefaultTranslationsFolder();
