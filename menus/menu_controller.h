// MenuController: the menu scene's controller: theme select and level select, the panel moves,
// pointer presses and the back key, the sub-menus and the key shop, and every exit to another scene.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class AudioSource;
class Camera;
class SdfText;
}  // namespace engine

class AndroidDevicePerformance;
class LevelPackPurchaseUI;
class LevelSelectMenu;
class MenuButtonRow;
class MenuDialogs;
class MenuTurntable;

class MenuController : public engine::Component {
 public:
  enum class MenuState { Splash = 0, ThemeSelect = 1, LevelSelect = 2 };

  MenuState curMenu = MenuState::Splash;

  // Set in the scene.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> themeSelectCamera;
  engine::Ref<engine::SdfText> levelSelectBoardTypeText;
  engine::Ref<MenuTurntable> menuTurntable;
  engine::Ref<LevelSelectMenu> levelSelectMenu;
  engine::Ref<LevelPackPurchaseUI> levelPackPurchaseUI;
  engine::Ref<engine::Transform> titleTransform, titleNumber2Transform;
  engine::Ref<engine::Transform> playButton, playButtonSmaller;
  engine::Ref<engine::Transform> ThemeSelectPanel, ThemeLeftArrow, ThemeRightArrow;
  engine::Ref<engine::Transform> LevelSelectPanel, LevelBack;
  engine::Ref<engine::AudioSource> soundClick;
  engine::Ref<engine::AudioSource> menuMusic;
  engine::Ref<engine::GameObject> scrollBarTop, scrollBarBottom;
  engine::Ref<AndroidDevicePerformance> androidDevicePerformance;  // found in the scene when unset

  float maxDragRatio = 0.5f;
  glm::vec3 lastDragPos{0.0f};
  glm::vec3 origDragPos{0.0f};
  bool isDragging = false;
  float moveMenuTime = -1.0f;
  float curMoveMenuTime = 0.0f;
  bool showingSubMenu = false;
  bool movingSplashSelect = false, movingSplashSelectIn = false;
  glm::vec3 playButtonActivePos{0.0f}, playButtonInactivePos{0.0f};
  bool movingThemeSelect = false, movingThemeSelectIn = false;
  glm::vec3 ThemeSelectionActivePos{0.0f}, ThemeSelectionInActivePos{0.0f}, ThemeSelectionInActiveHigherPos{0.0f};
  glm::vec3 activeLeftArrowPos{0.0f}, activeRightArrowPos{0.0f}, inactiveLeftArrowPos{0.0f},
      inactiveRightArrowPos{0.0f};
  bool showingKeysFromPackSelectClick = false, showingKeysFromLevelSelectClick = false;
  glm::vec3 LevelSelectActivePos{0.0f}, LevelSelectInactivePos{0.0f};
  bool movingLevelSelect = false, movingLevelSelectIn = false;
  bool navigateToPreviousPackLevels = false, navigateToPreviousPackPurchase = false;
  float hideAdsTimer = 2.0f, hideAdsDelay = 3.0f;
  bool levelBackButtonGreyedOut = false;
  float levelBackButtonGreyedOutTimer = 0.0f, levelBackButtonGreyedOutDelay = 0.2f;
  float clickPreventionTimer = 0.0f;

  void Start() override;
  void Update() override;

  void SwitchToLevelSelect(GameTheme theme);
  void MoveThemeSelectIn(float clickBlockerTime);
  void ShowKeysShop(GameTheme gameTheme, int levelPack, bool showingFromLevelSelect);
  void HideKeysShop(bool hasPurchasedKeys);
  void ShowLevelBackButton(bool show);
  // Starts the menu frame-rate probe while no measurement is stored.
  void CheckAndroidFrameRates();

  // The dialogs and the button row this scene plugs in (the null ones when it has none).
  MenuDialogs& dialogs() const { return *dialogs_; }
  MenuButtonRow& buttonRow() const { return *row_; }

 private:
  enum class SubMenu { HintShop, Settings, RatePrompt };

  void FindPlugIns();
  void ApplyReturnRouting();
  void LayOutTitles();
  void UpdateLevelSelect(bool& frameEnded);
  void UpdateThemeSelect(bool& frameEnded);
  void PressOrBack(bool& frameEnded);
  void LevelSelectBack(bool& frameEnded);
  void ThemeSelectPress();
  void OpenSubMenu(SubMenu which);
  void DragFollow();
  void DragRelease();
  void BoardTap();
  void ThemePanelOut();
  void UpdateUIMovement();
  void Click();
  void ClickWithPulse();
  glm::vec3 Pointer() const;
  float PixelWidth() const;

  MenuDialogs* dialogs_ = nullptr;
  MenuButtonRow* row_ = nullptr;
  long closedDialogFrame_ = -1;  // the frame a back key or close last shut a dialog
};
