// The game's language service: the selected interface language and the one text lookup every
// screen uses. Static; it sets itself up at first use.
#pragma once

#include <string>
#include <string_view>

#include "localisation/localized_text_table.h"
#include "platform/device/language.h"

namespace engine {
class SdfText;
}

class GameLanguage {
 public:
  static Language SelectedLanguage();
  static void SetSelectedLanguage(Language value);
  static void Initialise();

  // The English text in the selected language (format texts keep their placeholders).
  static std::string LocalizedText(std::string_view englishValue);
  // Whether some term's key equals the text (ignoring case), whatever the language.
  static bool HasTerm(std::string_view englishValue);
  // Sets the text object's text to the lookup's result and re-fits a curved title to it.
  static void LocalizeAndResetCurveForTextObject(std::string_view englishValue, engine::SdfText& textObj);
  // The font that replaces a design font in the selected language.
  static bool TryGetFont(std::string_view currentFontName, std::string& fontName);
  // The built-in terms, untouched by the merge (the character-set writer adds them).
  static const LocalizedTextTable& GetDefaultLocalizedTexts();
};
