// MenuDialogsUI: the menu's dialogs plugged into the menu controller: the hint shop, the settings
// and language dialogs and the rate prompt over theme select, the key shop over level select.
// It opens and drives them for the controller and hands their closes back to it.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "menus/menu_dialogs.h"
#include "play/shop_game_ui.h"

class LanguageMenuUI;
class RateMePrompt;
class SettingsMenuUI;
class ShopGameUIKeys;

class MenuDialogsUI : public ShopMenuHost, public MenuDialogs {
 public:
  // Set in the scene.
  engine::Ref<MenuController> menuController;
  engine::Ref<ShopGameUI> shopUI;
  engine::Ref<ShopGameUIKeys> shopUIKeys;
  engine::Ref<SettingsMenuUI> settingsUI;
  engine::Ref<LanguageMenuUI> languageUI;
  engine::Ref<RateMePrompt> rateMeMenu;

  void OpenHintShop(MenuController& menu) override;
  void OpenSettings(MenuController& menu) override;
  void OpenRatePrompt(MenuController& menu) override;
  void UpdateThemeSelectDialogs() override;
  void OpenKeyShop(MenuController& menu, GameTheme theme, int pack) override;
  void UpdateKeyShop() override;
  void HideKeyShop() override;

  // The dialogs' closes, handed to the menu controller.
  void MoveThemeSelectIn(float clickBlockerTime) override;
  void HideKeysShop(bool hasPurchasedKeys) override;
};

void RegisterMenuDialogsUI(engine::ComponentRegistry& registry);
