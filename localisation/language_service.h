// The state and rules behind GameLanguage: the selected language, the merged term table and the fonts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/font_replacements.h"
#include "localisation/localized_text_table.h"
#include "platform/device/language.h"

namespace engine {
class Prefs;
}

// Where the service finds the store, the device language, the generated terms and the log.
struct LanguageServiceDeps {
  std::function<engine::Prefs&()> store;
  std::function<Language()> deviceLanguage;
  std::function<const LocalizedTextTable&()> generatedTerms;
  std::function<void(const std::string&)> log;
};

class LanguageService {
 public:
  static constexpr const char* kStoreKey = "Localizer_defLang";

  explicit LanguageService(LanguageServiceDeps deps);

  // The selected language, resolved from the store (or the device on a first run) at first read.
  Language SelectedLanguage();
  // Takes effect at once; stored, flushed with the store's next flush.
  void SetSelectedLanguage(Language value);
  // Folds the device language onto the twelve supported ones and stores it.
  void Initialise();

  // The text in the selected language; the English text itself when there is none.
  std::string LocalizedText(std::string_view englishValue);
  // The replacement for a design font in the selected language; false and "" when there is none.
  bool TryGetFont(std::string_view currentFontName, std::string& fontName);

  // The built-in terms; the merge never changes them.
  const LocalizedTextTable& DefaultLocalizedTexts() const { return defaultLocalizedTexts; }
  // The built-in terms with the generated ones merged over them, built at the first read.
  const LocalizedTextTable& LocalizedTexts();

 private:
  LanguageServiceDeps deps;
  Language selectedLanguage = Language::Unknown;
  const LocalizedTextTable defaultLocalizedTexts;
  std::optional<LocalizedTextTable> localizedTexts;
  const FontMap localisedFonts;
};

// The supported language a device language stands for: Chinese is Simplified, the unsupported
// ones (Unknown included) are English.
Language FoldDeviceLanguage(Language device);
bool IsSupportedLanguage(Language language);
