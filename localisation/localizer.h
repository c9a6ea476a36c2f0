// Scene-text localisers: Localizer puts a placed text into the selected language (lookup, the
// script's own font, a forced size per language); Localizer3DTextScaler resizes a 3D text mesh
// per language. Both run once, at their start step; a language change reloads the scene.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "platform/device/language.h"

namespace engine {
class Material;
class SdfText;
}

// The twelve languages in the order of the per-language fields: English, then the canonical order.
inline constexpr std::array<Language, 12> kLocalizerLanguages = {
    Language::English,  Language::Spanish,    Language::ChineseSimplified, Language::ChineseTraditional,
    Language::French,   Language::Japanese,   Language::German,            Language::Indonesian,
    Language::Portuguese, Language::Italian,  Language::Korean,            Language::Russian};

// Forced sizes are whole hundredths of a world unit per em (the scenes keep them integral).
inline constexpr float kForcedFontSizeUnit = 0.01f;

class Localizer : public engine::Component {
 public:
  bool IsNumeric = false;
  bool CopyRichTextMaterialProperties = false;
  std::shared_ptr<engine::Material> AsianMaterialStyle;
  int EnglishFontSize = -1;
  int SpanishFontSize = -1;
  int ChineseSimplFontSize = -1;
  int ChineseTradFontSize = -1;
  int FrenchFontSize = -1;
  int JapaneseFontSize = -1;
  int GermanFontSize = -1;
  int IndonesianFontSize = -1;
  int PortugueseFontSize = -1;
  int ItalianFontSize = -1;
  int KoreanFontSize = -1;
  int RussianFontSize = -1;

  void Start() override { LoadLocalizedText(); }
  void LoadLocalizedText();

  const std::string& englishText() const { return originalText; }

 private:
  int GetForcedFontSize() const;
  std::string originalText;
};

class Localizer3DTextScaler : public engine::Component {
 public:
  float EnglishScale = -1.0f;
  float SpanishScale = -1.0f;
  float ChineseSimplScale = -1.0f;
  float ChineseTradScale = -1.0f;
  float FrenchScale = -1.0f;
  float JapaneseScale = -1.0f;
  float GermanScale = -1.0f;
  float IndonesianScale = -1.0f;
  float PortugueseScale = -1.0f;
  float ItalianScale = -1.0f;
  float KoreanScale = -1.0f;
  float RussianScale = -1.0f;

  void Start() override { ScaleText(); }
  void ScaleText();

 private:
  float GetForcedScale() const;
};

// The value for the selected language among twelve fields in field order: English's as set, the
// others' only when above 0; -1 for none.
template <class T>
T PerLanguageValue(Language selected, const std::array<T, 12>& values) {
  for (std::size_t i = 0; i < kLocalizerLanguages.size(); ++i) {
    if (kLocalizerLanguages[i] != selected) continue;
    if (i == 0 || values[i] > T(0)) return values[i];
    return T(-1);
  }
  return T(-1);
}

// A text the code builds outside any scene file: the English text looked up, and the design font
// swapped for the selected script's face, as a placed text's Localizer does.
void LocaliseBuiltText(engine::SdfText& text, const std::string& english);

void RegisterLocalizers(engine::ComponentRegistry& registry);
