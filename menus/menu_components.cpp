// Scene fields of the menu scene's components.
#include "menus/menu_components.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/render/text.h"
#include "menus/menu_placeholder.h"

// Registers MenuPlaceholder under its type name and binds ten of its members to scene field names
// through chained Field calls. The names are plain strings, so renaming a member does not rename
// its scene field; the two are tied together only by the line that lists them.
void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<MenuPlaceholder>("MenuPlaceholder")
      .Field("themeText", &MenuPlaceholder::themeText)
      .Field("packText", &MenuPlaceholder::packText)
      .Field("levelText", &MenuPlaceholder::levelText)
      .Field("playText", &MenuPlaceholder::playText)
      .Field("previousThemeButton", &MenuPlaceholder::previousThemeButton)
      .Field("nextThemeButton", &MenuPlaceholder::nextThemeButton)
      .Field("previousLevelButton", &MenuPlaceholder::previousLevelButton)
      .Field("nextLevelButton", &MenuPlaceholder::nextLevelButton)
      .Field("playButton", &MenuPlaceholder::playButton)
      .Field("buttonSound", &MenuPlaceholder::buttonSound);
}
