// The scene-text localisers' single steps at scene start.
#include "localisation/localizer.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "engine/text/text_style.h"
#include "localisation/game_language.h"
#include "localisation/refits_to_text.h"

namespace {

// Puts scene texts into the selected language by swapping the font, applying a forced size and
// replacing the English text with its lookup. LoadLocalizedText does this for a TextMesh or,
// failing that, an SdfText, while LocaliseBuiltText does the font and text steps for a text handed
// to it. Localizer3DTextScaler only changes the scale of an object with a TextMesh. Both
// components pick their per-language value by position through PerLanguageValue.
engine::Font* LoadFontResource(const std::string& name) { return engine::FontLibrary::Shared().Find("Fonts/" + name); }

// The selected script's face for a design font, when there is one and it loads.
engine::Font* ScriptFontFor(const std::string& designFont) {
  std::string fontName;
  return GameLanguage::TryGetFont(designFont, fontName) ? LoadFontResource(fontName) : nullptr;
}

}  // namespace

int Localizer::GetForcedFontSize() const {
  // The list must follow the order of kLocalizerLanguages, because the value is chosen by index:
  // French is entry 4 in both, so it gets FrenchFontSize. A field left at -1, or set to 0 for a
  // language other than English, comes back as -1, meaning no forced size.
  return PerLanguageValue<int>(GameLanguage::SelectedLanguage(),
                               {EnglishFontSize, SpanishFontSize, ChineseSimplFontSize, ChineseTradFontSize,
                                FrenchFontSize, JapaneseFontSize, GermanFontSize, IndonesianFontSize,
                                PortugueseFontSize, ItalianFontSize, KoreanFontSize, RussianFontSize});
}

void Localizer::LoadLocalizedText() {
  if (IsNumeric || GameLanguage::SelectedLanguage() == Language::Unknown) return;
  const int forced = GetForcedFontSize();

  if (auto* mesh = GetComponent<engine::TextMesh>()) {
    auto* renderer = GetComponent<engine::Renderer>();
    // Without a renderer and a shared material the mesh keeps its font, but the size and text
    // steps below still run.
    if (renderer && renderer->sharedMaterial()) {
      if (engine::Font* f = ScriptFontFor(mesh->font)) mesh->font = f->name();
    }
    // A forced size of 250 becomes 2.5; 0 and below leave the size as placed.
    if (forced > 0) mesh->fontSize = static_cast<float>(forced) * kForcedFontSizeUnit;
    // The English text is captured once, before it is overwritten, because it is the lookup key: a
    // second call would otherwise search for the translated text and find no term.
    if (originalText.empty()) originalText = mesh->text;
    std::string localized = GameLanguage::LocalizedText(originalText);
    // An empty translation leaves the text that is already shown.
    if (!localized.empty()) mesh->text = std::move(localized);
    // An object that has both text components gets only its TextMesh localised.
    return;
  }

  if (auto* text = GetComponent<engine::SdfText>()) {
    std::string fontName;
    if (GameLanguage::TryGetFont(text->font, fontName)) {
      std::shared_ptr<engine::Material> style;
      // The style is taken before the font is changed, so it comes from the text as it was
      // designed. AsianMaterialStyle, when set, wins over the text's own style material.
      if (CopyRichTextMaterialProperties) style = AsianMaterialStyle ? AsianMaterialStyle : engine::StyleMaterialOf(*text);
      // When the replacement font cannot be found, both the font and the material stay as they
      // were.
      if (engine::Font* f = LoadFontResource(fontName)) {
        text->font = f->name();
        // The glyphs come from the new font's atlas; the look comes from the style material.
        if (style) engine::ApplyStyleMaterial(*text, *style);
      }
    }
    if (forced > 0) {
      // Auto sizing is turned off only along with a forced size, so that it does not compete with
      // that size; otherwise the text keeps its own sizing mode.
      text->enableAutoSizing = false;
      text->fontSize = static_cast<float>(forced) * kForcedFontSizeUnit;
    }
    if (originalText.empty()) originalText = text->text;
    std::string localized = GameLanguage::LocalizedText(originalText);
    if (!localized.empty()) text->text = std::move(localized);
    // This comes last so that the re-fit sees the final font, size and text. It also runs when the
    // text itself did not change.
    if (auto* curve = GetComponent<RefitsToText>()) curve->RefreshCurve();
  }
}

void LocaliseBuiltText(engine::SdfText& text, const std::string& english) {
  if (engine::Font* f = ScriptFontFor(text.font)) text.font = f->name();
  // Unlike LoadLocalizedText, this assigns the lookup even when it is empty and forces no size.
  // The caller passes the English text each time, so a repeated call still has the right key.
  text.text = GameLanguage::LocalizedText(english);
}

float Localizer3DTextScaler::GetForcedScale() const {
  return PerLanguageValue<float>(GameLanguage::SelectedLanguage(),
                                 {EnglishScale, SpanishScale, ChineseSimplScale, ChineseTradScale, FrenchScale,
                                  JapaneseScale, GermanScale, IndonesianScale, PortugueseScale, ItalianScale,
                                  KoreanScale, RussianScale});
}

void Localizer3DTextScaler::ScaleText() {
  if (GameLanguage::SelectedLanguage() == Language::Unknown || !GetComponent<engine::TextMesh>()) return;
  const float multiplier = GetForcedScale();
  // This catches the -1 for no scale and also an English scale of 0, which PerLanguageValue passes
  // through as set and which would shrink the object to nothing.
  if (multiplier <= 0.0f) return;
  // The factor applies to the current scale, so each further call compounds: 0.8 applied twice
  // gives 0.64.
  transform().localScale *= multiplier;
}

void RegisterLocalizers(engine::ComponentRegistry& registry) {
  // The registered names are plain strings, separate from the members they point to, so renaming a
  // member does not rename its field.
  registry.Register<Localizer>("Localizer")
      .Field("IsNumeric", &Localizer::IsNumeric)
      .Field("CopyRichTextMaterialProperties", &Localizer::CopyRichTextMaterialProperties)
      .Field("AsianMaterialStyle", &Localizer::AsianMaterialStyle)
      .Field("EnglishFontSize", &Localizer::EnglishFontSize)
      .Field("SpanishFontSize", &Localizer::SpanishFontSize)
      .Field("ChineseSimplFontSize", &Localizer::ChineseSimplFontSize)
      .Field("ChineseTradFontSize", &Localizer::ChineseTradFontSize)
      .Field("FrenchFontSize", &Localizer::FrenchFontSize)
      .Field("JapaneseFontSize", &Localizer::JapaneseFontSize)
      .Field("GermanFontSize", &Localizer::GermanFontSize)
      .Field("IndonesianFontSize", &Localizer::IndonesianFontSize)
      .Field("PortugueseFontSize", &Localizer::PortugueseFontSize)
      .Field("ItalianFontSize", &Localizer::ItalianFontSize)
      .Field("KoreanFontSize", &Localizer::KoreanFontSize)
      .Field("RussianFontSize", &Localizer::RussianFontSize);
  registry.Register<Localizer3DTextScaler>("Localizer3DTextScaler")
      .Field("EnglishScale", &Localizer3DTextScaler::EnglishScale)
      .Field("SpanishScale", &Localizer3DTextScaler::SpanishScale)
      .Field("ChineseSimplScale", &Localizer3DTextScaler::ChineseSimplScale)
      .Field("ChineseTradScale", &Localizer3DTextScaler::ChineseTradScale)
      .Field("FrenchScale", &Localizer3DTextScaler::FrenchScale)
      .Field("JapaneseScale", &Localizer3DTextScaler::JapaneseScale)
      .Field("GermanScale", &Localizer3DTextScaler::GermanScale)
      .Field("IndonesianScale", &Localizer3DTextScaler::IndonesianScale)
      .Field("PortugueseScale", &Localizer3DTextScaler::PortugueseScale)
      .Field("ItalianScale", &Localizer3DTextScaler::ItalianScale)
      .Field("KoreanScale", &Localizer3DTextScaler::KoreanScale)
      .Field("RussianScale", &Localizer3DTextScaler::RussianScale);
}
