// Component registration for scenes.
#include "levels/register_level_components.h"

#include "levels/android_redirect_scene.h"
#include "levels/theme_colour_dictionary.h"

// Makes two component types known to the engine's registry under string names; the first also gets
// its five public vectors bound by field name, while the second is registered without any fields.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  registry.Register<ThemeColourDictionary>("ThemeColourDictionary")
      .Field("themes", &ThemeColourDictionary::themes)
      .Field("colours", &ThemeColourDictionary::colours)
      .Field("applyToObjects", &ThemeColourDictionary::applyToObjects)
      .Field("applyToTextObjects", &ThemeColourDictionary::applyToTextObjects)
      .Field("applyToRichTextObjects", &ThemeColourDictionary::applyToRichTextObjects);
  registry.Register<AndroidRedirectScene>("AndroidRedirectScene");
}
