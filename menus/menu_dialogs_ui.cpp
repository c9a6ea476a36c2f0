// The menu's dialogs, opened, driven and closed for the menu controller.
#include "menus/menu_dialogs_ui.h"

#include "menus/menu_controller.h"
#include "menus/rate_prompt.h"
#include "play/language_menu_ui.h"
#include "play/settings_menu_ui.h"
#include "rewards/shops/shop_game_ui_keys.h"

// Forwards the menu's requests to the dialog components set in the scene and passes their closes
// back to the controller. References are resolved at the moment of use. An empty one sends an
// opener to the base class version, which answers the menu at once, while per-frame steps and
// closes are skipped.
void MenuDialogsUI::OpenHintShop(MenuController& menu) {
  ShopGameUI* shop = shopUI.get();
  if (!shop) {
    MenuDialogs::OpenHintShop(menu);
    return;
  }
  // Set before Initialise, so the flag already holds while the shop sets itself up.
  shop->isOnGameMenu = false;
  shop->Initialise();
}

void MenuDialogsUI::OpenSettings(MenuController& menu) {
  SettingsMenuUI* settings = settingsUI.get();
  if (!settings) {
    MenuDialogs::OpenSettings(menu);
    return;
  }
  settings->isOnGameMenu = false;
  settings->Initialise(true);
}

void MenuDialogsUI::OpenRatePrompt(MenuController& menu) {
  RateMePrompt* prompt = rateMeMenu.get();
  if (!prompt) {
    MenuDialogs::OpenRatePrompt(menu);
    return;
  }
  prompt->Initialise(true);
}

void MenuDialogsUI::UpdateThemeSelectDialogs() {
  if (ShopGameUI* shop = shopUI.get()) shop->UpdateShop();
  if (SettingsMenuUI* settings = settingsUI.get()) settings->UpdateSettingsUI();
  if (LanguageMenuUI* language = languageUI.get()) language->UpdateLangaugeUI();
}

void MenuDialogsUI::OpenKeyShop(MenuController& menu, GameTheme theme, int pack) {
  ShopGameUIKeys* shop = shopUIKeys.get();
  if (!shop) {
    MenuDialogs::OpenKeyShop(menu, theme, pack);
    return;
  }
  // Written before Initialise, so the shop starts on the requested pack and not on one left from
  // an earlier opening.
  shop->gameTheme = theme;
  shop->gamePack = pack;
  shop->Initialise();
}

void MenuDialogsUI::UpdateKeyShop() {
  if (ShopGameUIKeys* shop = shopUIKeys.get()) shop->UpdateShop();
}

void MenuDialogsUI::HideKeyShop() {
  if (ShopGameUIKeys* shop = shopUIKeys.get()) shop->HideMenu();
}

// The close arrives without a controller argument, so menuController must be set in the scene for
// theme select to move back in.
void MenuDialogsUI::MoveThemeSelectIn(float clickBlockerTime) {
  if (MenuController* menu = menuController.get()) menu->MoveThemeSelectIn(clickBlockerTime);
}

void MenuDialogsUI::HideKeysShop(bool hasPurchasedKeys) {
  if (MenuController* menu = menuController.get()) menu->HideKeysShop(hasPurchasedKeys);
}

void RegisterMenuDialogsUI(engine::ComponentRegistry& registry) {
  registry.Register<MenuDialogsUI>("MenuDialogsUI")
      .Field("menuController", &MenuDialogsUI::menuController)
      .Field("shopUI", &MenuDialogsUI::shopUI)
      .Field("shopUIKeys", &MenuDialogsUI::shopUIKeys)
      .Field("settingsUI", &MenuDialogsUI::settingsUI)
      .Field("languageUI", &MenuDialogsUI::languageUI)
      .Field("rateMeMenu", &MenuDialogsUI::rateMeMenu);
}
