// MenuDialogs and MenuButtonRow: how the menu reaches the dialogs and the button row that other
// screens provide. A scene component that also derives from one of these plugs it in; without
// one, the null versions here stand in.
#pragma once

#include "levels/game_theme.h"

namespace engine {
class Camera;
}

class MenuController;

// The buttons of theme select's row, in the order the menu tests them.
enum class MenuRowButton { None, Shop, Settings, Achievements, Ratings, Gift };

class MenuDialogs {
 public:
  virtual ~MenuDialogs() = default;

  // Sub-menus of theme select; each calls MoveThemeSelectIn of the menu when it closes.
  virtual void OpenHintShop(MenuController& menu);
  virtual void OpenSettings(MenuController& menu);
  virtual void OpenRatePrompt(MenuController& menu);
  // Per-frame steps of the hint shop, settings and language dialogs while theme select runs.
  virtual void UpdateThemeSelectDialogs() {}

  // The key shop for a pack; it calls HideKeysShop of the menu when it closes. The null shop
  // closes at once, so the player is never left behind an empty screen.
  virtual void OpenKeyShop(MenuController& menu, GameTheme theme, int pack);
  virtual void UpdateKeyShop() {}
  virtual void HideKeyShop() {}
};

class MenuButtonRow {
 public:
  virtual ~MenuButtonRow() = default;

  // The row's part of the menu's start step: first-run flag, layout, gift button state.
  virtual void StartSetUp(MenuController& /*menu*/) {}
  // Gift button animation and countdown, every frame.
  virtual void UpdateGift() {}
  // The row button a press starting this frame hits.
  virtual MenuRowButton Hit(const engine::Camera& /*camera*/) const { return MenuRowButton::None; }
  virtual void Show() {}
  virtual void Hide() {}
  // Gift button shown or hidden by the time left to the next gift.
  virtual void RefreshGift() {}
  virtual void ShowAchievements() {}
  // The sign-out poll at the end of each frame that reaches the panel movement.
  virtual void SignOutCheck() {}
};

// The stand-ins used while no scene component provides them.
MenuDialogs& NullMenuDialogs();
MenuButtonRow& NullMenuButtonRow();
