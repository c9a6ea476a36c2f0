// The five design fonts share one set of replacements: CJK and Cyrillic faces; Latin keeps the design font.
#include "localisation/font_replacements.h"

FontMap DesignFontReplacements() {
  const LanguageTexts replacements = {
      {Language::ChineseSimplified, "NotoSansMonoCJKscBold_ChineseSimplified_SDF"},
      {Language::ChineseTraditional, "NotoSansMonoCJKscBold_ChineseTraditional_SDF"},
      {Language::Japanese, "NotoSansMonoCJKscBold_Jap_SDF"},
      {Language::Korean, "NotoSansMonoCJKscBold_Korean_SDF"},
      {Language::Russian, "NotoSansMonoCJKscBold_Russian_SDF"}};
  FontMap fonts;
  for (const char* design : {"HussarBdRC2CurrencySDF", "SohomaExtrabold_SDF", "SohomaExtrabold_SDF_DrawOnTop",
                             "SohomaExtraBold_PackTitle", "OswaldBold_SDF"})
    fonts.Add(design, replacements);
  return fonts;
}
