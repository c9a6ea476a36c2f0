// Language choice, term merge and lookup.
#include "localisation/language_service.h"

#include <algorithm>

#include "engine/store/prefs.h"
#include "localisation/built_in_terms.h"

namespace {

// Resolves the selected language on demand and answers text and font lookups in it. A lookup first
// calls SelectedLanguage, which reads the stored name or falls back to the folded device language,
// then searches a table by English text or design font name. The merged term table is built on the
// first demand and then kept as long as the service.
const std::string& StoreKey() {
  static const std::string key = LanguageService::kStoreKey;
  return key;
}

}  // namespace

bool IsSupportedLanguage(Language language) {
  return language == Language::English ||
         std::find(kTranslatedLanguages.begin(), kTranslatedLanguages.end(), language) !=
             kTranslatedLanguages.end();
}

Language FoldDeviceLanguage(Language device) {
  if (IsSupportedLanguage(device)) return device;
  if (device == Language::Chinese) return Language::ChineseSimplified;
  return Language::English;
}

LanguageService::LanguageService(LanguageServiceDeps d)
    : deps(std::move(d)), defaultLocalizedTexts(BuiltInTerms()), localisedFonts(DesignFontReplacements()) {}

Language LanguageService::SelectedLanguage() {
  engine::Prefs& store = deps.store();
  if (!store.HasKey(StoreKey())) {
    // This runs even when a language is already held in memory, so removing the stored key sends
    // the next read back to the device language.
    Initialise();
  } else if (selectedLanguage == Language::Unknown) {
    const std::string stored = store.GetString(StoreKey());
    if (const auto parsed = ParseLanguageName(stored)) {
      selectedLanguage = *parsed;
    } else {
      // Only damaged storage holds a name that is no language: choose afresh and keep that.
      Initialise();
      deps.log("GameLanguage -> stored language '" + stored + "' is not a language; chose " +
               std::string(LanguageName(selectedLanguage)));
      store.Save();
    }
  }
  return selectedLanguage;
}

void LanguageService::SetSelectedLanguage(Language value) {
  selectedLanguage = value;
  deps.store().SetString(StoreKey(), std::string(LanguageName(value)));
}

void LanguageService::Initialise() { SetSelectedLanguage(FoldDeviceLanguage(deps.deviceLanguage())); }

const LocalizedTextTable& LanguageService::LocalizedTexts() {
  if (!localizedTexts) {
    // A copy: the built-in table stays as it is for whoever asks for it later.
    LocalizedTextTable merged = defaultLocalizedTexts;
    // A generated term replaces the whole cell set of its built-in namesake, not single cells: a
    // language that only the built-in term had is gone from the merged term, and its lookup gives
    // the English text.
    for (const LocalizedTextTable::Term& term : deps.generatedTerms()) {
      if (LanguageTexts* existing = merged.Find(term.key)) {
        deps.log("GameLanguage -> localizedTexts -> Replacing Default Value -> '" + term.key + "'");
        *existing = term.texts;
      } else {
        merged.Add(term.key, term.texts);
      }
    }
    localizedTexts.emplace(std::move(merged));
  }
  return *localizedTexts;
}

std::string LanguageService::LocalizedText(std::string_view englishValue) {
  const Language language = SelectedLanguage();
  if (language == Language::English) return std::string(englishValue);
  const LanguageTexts* texts = LocalizedTexts().Find(englishValue);
  if (!texts) return std::string(englishValue);
  const std::string* cell = texts->Find(language);
  // Only a missing cell falls back to English; a cell that exists but is empty is returned as an
  // empty string.
  return cell ? *cell : std::string(englishValue);
}

bool LanguageService::TryGetFont(std::string_view currentFontName, std::string& fontName) {
  fontName.clear();
  const Language language = SelectedLanguage();
  if (language == Language::Unknown) return false;
  const LanguageTexts* fonts = localisedFonts.Find(currentFontName);
  if (!fonts) return false;
  const std::string* font = fonts->Find(language);
  if (!font) return false;
  fontName = *font;
  // A replacement that is present but empty counts as none.
  return !fontName.empty();
}
