// The menu controller's panel moves, its way into level select and back, the sub-menus of theme
// select and the key shop.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "menus/level_pack_purchase_ui.h"
#include "menus/level_select_menu.h"
#include "menus/menu_controller.h"
#include "menus/menu_dialogs.h"
#include "menus/menu_turntable.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"

namespace {

// Plays out the panel moves and switches between theme select, level select, the sub-menus and the
// key shop. The switching methods set the moving flags, restart the shared curMoveMenuTime and
// update curMenu or the current dialog; UpdateUIMovement then blends the panels each frame until
// the time runs out and snaps them to their exact targets. Sub-menus return through
// MoveThemeSelectIn, and the key shop returns through HideKeysShop, which must tell apart the
// place it was opened from.
void Place(const engine::Ref<engine::Transform>& t, const glm::vec3& from, const glm::vec3& to, bool done, float w) {
  if (engine::Transform* o = t.get()) o->SetPosition(done ? to : from + (to - from) * w);
}

void ShowObject(const engine::Ref<engine::Transform>& t, bool on) {
  if (engine::Transform* o = t.get()) o->gameObject().SetActive(on);
}

}  // namespace

// Does not touch movingLevelSelect; while that is false, UpdateUIMovement sends the panel to the
// lower waiting position.
void MenuController::ThemePanelOut() {
  movingThemeSelect = true;
  movingThemeSelectIn = false;
  curMoveMenuTime = moveMenuTime;
}

void MenuController::SwitchToLevelSelect(GameTheme theme) {
  AdsManager::HideBannerAd();
  MenuTurntable* table = menuTurntable.get();
  if (table) table->HideTurntableUI();
  ShowObject(titleTransform, false);
  ShowObject(titleNumber2Transform, false);
  if (table) table->MoveTurntable(false);
  movingThemeSelect = true;
  movingThemeSelectIn = false;
  // Raising movingLevelSelect also makes the theme panel leave upwards, to the higher waiting
  // position, while the level panel rises from below.
  movingLevelSelect = movingLevelSelectIn = true;
  curMoveMenuTime = moveMenuTime;
  if (LevelSelectMenu* lists = levelSelectMenu.get()) {
    lists->InitialisePackButtons(theme);
    // When returning to a pack's levels, the pack list is filled but kept hidden, since
    // UpdateLevelSelect is about to show the levels.
    if (navigateToPreviousPackLevels)
      lists->HidePackButtons(true);
    else
      lists->ShowPackButtons();
  }
  isDragging = false;
  curMenu = MenuState::LevelSelect;
  row_->Hide();
  // Only an empty state is replaced, so a dialog already marked as current keeps its mark.
  // PressOrBack accepts the back key only in the state set here.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::None)
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuPackAndLevelSelect;
}

void MenuController::OpenSubMenu(SubMenu which) {
  ClickWithPulse();
  MenuTurntable* table = menuTurntable.get();
  // The rate prompt leaves the theme panel in place, and it does not set CurrentDialogActive here.
  // For that case showingSubMenu is what keeps the quit key and dragging off.
  if (which != SubMenu::RatePrompt) ThemePanelOut();
  if (table) {
    table->MoveTurntable(false);
    table->HideTurntableUI();
  }
  showingSubMenu = true;
  row_->Hide();
  switch (which) {
    case SubMenu::HintShop:
      UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuHintShop;
      dialogs_->OpenHintShop(*this);
      break;
    case SubMenu::Settings:
      UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuSettings;
      dialogs_->OpenSettings(*this);
      break;
    case SubMenu::RatePrompt: dialogs_->OpenRatePrompt(*this); break;
  }
}

// The way back from a sub-menu. The row and turntable return at once, but the panel starts to move
// only after clickBlockerTime, because UpdateThemeSelect ends each frame before the moves while
// that timer runs.
void MenuController::MoveThemeSelectIn(float clickBlockerTime) {
  clickPreventionTimer = clickBlockerTime;
  closedDialogFrame_ = engine::Engine::Get().time().frameCount;
  curMenu = MenuState::ThemeSelect;
  row_->Show();
  movingThemeSelect = movingThemeSelectIn = true;
  AdsManager::HideBannerAd();
  if (MenuTurntable* table = menuTurntable.get()) {
    table->MoveTurntable(true);
    table->ShowTurntableUI();
  }
  showingSubMenu = false;
  isDragging = false;
  curMoveMenuTime = moveMenuTime;
  row_->RefreshGift();
}

void MenuController::ShowKeysShop(GameTheme gameTheme, int levelPack, bool showingFromLevelSelect) {
  // Opened from the locked-pack dialog, the shop hides that dialog first. Neither showingKeys flag
  // is raised on this way in, and HideKeysShop relies on that.
  if (!showingFromLevelSelect)
    if (LevelPackPurchaseUI* locked = levelPackPurchaseUI.get()) locked->HideMenu(true, false);
  ShowLevelBackButton(false);
  dialogs_->OpenKeyShop(*this, gameTheme, levelPack);
}

void MenuController::HideKeysShop(bool hasPurchasedKeys) {
  closedDialogFrame_ = engine::Engine::Get().time().frameCount;
  LevelSelectMenu* lists = levelSelectMenu.get();
  GameSaveState& save = GameSaveState::Instance();
  using D = UIHelpers::CurrentDialog;
  // Opened from the key icon: restore the scroll bars, the hidden list and the back button.
  // CurrentDialogActive changes only if it still names the key shop, so a newer dialog is not
  // overwritten.
  if (showingKeysFromPackSelectClick || showingKeysFromLevelSelectClick) {
    for (const auto* bar : {&scrollBarTop, &scrollBarBottom})
      if (engine::GameObject* o = bar->get()) o->SetActive(true);
    dialogs_->HideKeyShop();
    if (lists) {
      if (showingKeysFromLevelSelectClick)
        lists->ShowLevelButtons();
      else
        lists->ShowPackButtons();
    }
    ShowLevelBackButton(true);
    showingKeysFromPackSelectClick = showingKeysFromLevelSelectClick = false;
    if (UIHelpers::CurrentDialogActive == D::MenuKeyShop) UIHelpers::CurrentDialogActive = D::MenuPackAndLevelSelect;
    return;
  }
  // Opened from the locked-pack dialog: that dialog is set up again for the saved pack whether or
  // not keys were bought. After a purchase, its auto-unlock flag is cleared before Initialise
  // runs.
  const D next = hasPurchasedKeys ? D::MenuPackAndLevelSelect : D::MenuPackLockedDialog;
  LevelPackPurchaseUI* locked = levelPackPurchaseUI.get();
  if (hasPurchasedKeys && locked) locked->autoUnlockPackWithKeysOnceShown = false;
  if (UIHelpers::CurrentDialogActive == D::MenuKeyShop) UIHelpers::CurrentDialogActive = next;
  dialogs_->HideKeyShop();
  if (locked)
    locked->Initialise(LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack()), false,
                       false);
}

void MenuController::ShowLevelBackButton(bool show) {
  ShowObject(LevelBack, show);
  if (engine::SdfText* t = levelSelectBoardTypeText.get()) t->gameObject().SetActive(show);
}

void MenuController::UpdateUIMovement() {
  if (!movingThemeSelect && !movingLevelSelect && !movingSplashSelect) return;
  // The blend uses the time before this frame's step. With moveMenuTime 0.5 and frames of 0.125
  // the ratios are 1, 0.75, 0.5 and 0.25, and the fourth frame reaches 0 and snaps. The default of
  // -1 finishes on the first frame, and 0 is kept out of the division.
  const float s = UIHelpers::Smooth(moveMenuTime != 0.0f ? curMoveMenuTime / moveMenuTime : 0.0f);
  curMoveMenuTime -= engine::Engine::Get().time().deltaTime;
  const bool done = curMoveMenuTime <= 0.0f;
  const float w = std::clamp(1.0f - s, 0.0f, 1.0f);
  if (movingSplashSelect && !movingSplashSelectIn) {
    Place(playButton, playButtonActivePos, playButtonInactivePos, done, w);
    if (done) movingSplashSelect = false;
  }
  if (movingThemeSelect) {
    const glm::vec3 away = movingLevelSelect ? ThemeSelectionInActiveHigherPos : ThemeSelectionInActivePos;
    if (movingThemeSelectIn) {
      Place(ThemeSelectPanel, away, ThemeSelectionActivePos, done, w);
      Place(ThemeLeftArrow, inactiveLeftArrowPos, activeLeftArrowPos, done, w);
      Place(ThemeRightArrow, inactiveRightArrowPos, activeRightArrowPos, done, w);
      if (done && movingLevelSelect) {
        // Back from level select: the turntable and the row return with the panel.
        if (MenuTurntable* table = menuTurntable.get()) {
          table->MoveTurntable(true);
          table->ShowTurntableUI();
        }
        row_->Show();
      }
    } else {
      Place(ThemeSelectPanel, ThemeSelectionActivePos, away, done, w);
      Place(ThemeLeftArrow, activeLeftArrowPos, inactiveLeftArrowPos, done, w);
      Place(ThemeRightArrow, activeRightArrowPos, inactiveRightArrowPos, done, w);
    }
    if (done) movingThemeSelect = false;
  }
  // Must stay after the theme block, which reads movingLevelSelect to choose the waiting position
  // and to bring back the row; clearing it earlier would lose both on the final frame.
  if (movingLevelSelect) {
    if (movingLevelSelectIn)
      Place(LevelSelectPanel, LevelSelectInactivePos, LevelSelectActivePos, done, w);
    else
      Place(LevelSelectPanel, LevelSelectActivePos, LevelSelectInactivePos, done, w);
    if (done) movingLevelSelect = false;
  }
}
