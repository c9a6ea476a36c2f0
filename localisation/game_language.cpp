// GameLanguage's statics over one LanguageService wired to the engine and the platform.
#include "localisation/game_language.h"

#include "engine/core/engine.h"
#include "engine/render/text.h"
#include "localisation/generated_language_dictionary.h"
#include "localisation/language_service.h"
#include "localisation/refits_to_text.h"
#include "platform/device/system_language.h"

namespace {

LanguageService& Service() {
  // Built on the first call and shared by every static below. The store is passed as a callable,
  // so Engine::Get() runs when the service asks for it, not while these arguments are built.
  static LanguageService service({
      .store = []() -> engine::Prefs& { return engine::Engine::Get().prefs(); },
      .deviceLanguage = SystemLanguage,
      .generatedTerms = GeneratedLanguageDictionary::GeneratedLcalizedTexts,
      .log = engine::LogLine,
  });
  return service;
}

}  // namespace

Language GameLanguage::SelectedLanguage() { return Service().SelectedLanguage(); }

void GameLanguage::SetSelectedLanguage(Language value) { Service().SetSelectedLanguage(value); }

void GameLanguage::Initialise() { Service().Initialise(); }

std::string GameLanguage::LocalizedText(std::string_view englishValue) {
  return Service().LocalizedText(englishValue);
}

bool GameLanguage::HasTerm(std::string_view englishValue) {
  // Finds the key in the merged table even if the term has no text in the selected language.
  return Service().LocalizedTexts().Find(englishValue) != nullptr;
}

void GameLanguage::LocalizeAndResetCurveForTextObject(std::string_view englishValue, engine::SdfText& textObj) {
  textObj.text = LocalizedText(englishValue);
  // The text must be set first, because the refresh bends the glyphs of the current text. An
  // object without a RefitsToText component just gets the new text.
  if (auto* curve = textObj.gameObject().GetComponent<RefitsToText>()) curve->RefreshCurve();
}

bool GameLanguage::TryGetFont(std::string_view currentFontName, std::string& fontName) {
  return Service().TryGetFont(currentFontName, fontName);
}

// The reference stays valid as long as the static service does.
const LocalizedTextTable& GameLanguage::GetDefaultLocalizedTexts() { return Service().DefaultLocalizedTexts(); }
