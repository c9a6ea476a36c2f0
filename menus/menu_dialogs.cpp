// The null dialogs and button row: what the menu does while no screen provides them.
#include "menus/menu_dialogs.h"

#include "engine/core/log.h"
#include "menus/menu_controller.h"
#include "play/ui_helpers.h"

// Each opener logs and then at once makes the call into the menu that a real dialog makes on
// closing, so the menu is not left waiting. The hint shop and settings versions first clear the
// shared CurrentDialogActive marker.
void MenuDialogs::OpenHintShop(MenuController& menu) {
  engine::LogLine("Menu: no hint shop in this scene");
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  menu.MoveThemeSelectIn(0.3f);
}

void MenuDialogs::OpenSettings(MenuController& menu) {
  engine::LogLine("Menu: no settings dialog in this scene");
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  menu.MoveThemeSelectIn(0.3f);
}

void MenuDialogs::OpenRatePrompt(MenuController& menu) {
  engine::LogLine("Menu: no rate prompt in this scene");
  menu.MoveThemeSelectIn(0.7f);
}

void MenuDialogs::OpenKeyShop(MenuController& menu, GameTheme /*theme*/, int /*pack*/) {
  engine::LogLine("Menu: no key shop in this scene");
  menu.HideKeysShop(false);
}

// The static local is built on the first call and shared by later callers.
MenuDialogs& NullMenuDialogs() {
  static MenuDialogs none;
  return none;
}

MenuButtonRow& NullMenuButtonRow() {
  static MenuButtonRow none;
  return none;
}
