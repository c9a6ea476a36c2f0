// LevelSelectMenu: the pack list and the level grid of level select, their slides, scrolling and
// presses, and the key counter.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class Camera;
class Collider;
class SdfText;
}  // namespace engine

class LevelButton;
class PackButton;

class LevelSelectMenu : public engine::Component {
 public:
  static constexpr int rowNum = 4;
  static constexpr int maxButtons = 300;
  static constexpr int maxPackButtons = 10;
  // Text sizes are world units per em; the smallest sizes the pack list lets its texts shrink to.
  // (The pack button's own shrink limits: a floor above them would push a long text past its box.)
  static constexpr float titleFontFloor = 0.15f;
  static constexpr float descriptionFontFloor = 0.1f;
  static constexpr float fontStep = 0.02f;

  // Set in the scene.
  engine::Ref<engine::Camera> levelSelectCamera;
  engine::Ref<engine::Camera> mainMenuCamera;
  engine::Ref<engine::Transform> levelButtonParent;
  engine::Ref<engine::Transform> packButtonParent;
  engine::Ref<LevelButton> masterLevelButton;
  engine::Ref<PackButton> masterPackButton;
  engine::Ref<engine::SdfText> boardTypeTextTitle;
  engine::Ref<engine::Transform> keyClickArea;
  engine::Ref<engine::GameObject> scrollBlurLine;
  engine::Ref<engine::SdfText> curKeyText;
  engine::Ref<engine::Transform> keyTransform;

  float buttonWidth = 1.3f;
  float buttonHeight = 1.4f;
  float levelPackHeight = 1.8f;
  float packRowHeight = 10.0f;
  float levelRowHeight = 10.0f;
  float buttonMoveTime = 0.3f;

  bool showingLevels = false;
  int numActiveButtons = 0;
  int numActivePackButtons = 0;
  std::vector<engine::Ref<LevelButton>> levelButtons;
  std::vector<engine::Collider*> buttonColliders;
  std::vector<glm::vec3> activeLevelPositions;
  std::vector<float> buttonMoveTimers, buttonMoveTimersMax;
  std::vector<engine::Ref<PackButton>> packButtons;
  std::vector<engine::Collider*> packButtonColliders;
  std::vector<glm::vec3> activePackPositions;
  std::vector<float> buttonPackMoveTimers, buttonPackMoveTimersMax;
  bool animatingPackButtonsIn = false, animatingPackButtonsOut = false;
  bool animatingLevelButtonsIn = false, animatingLevelButtonsOut = false;
  float lowerLevelBound = 0.0f, higherLevelBound = 0.0f, lowerPackBound = 0.0f, higherPackBound = 0.0f;
  std::optional<float> initialPackButtonParentYPos;
  float packOffset = 0.0f;
  bool alreadyScaledMasterButton = false;
  GameTheme currentGameTheme = GameTheme::None;

  // Scrolling and presses.
  static inline const glm::vec3 noPointer{-1.0f, -1.0f, -1.0f};
  bool isDragging = false;
  bool inputDown = false;
  glm::vec3 lastMousePos = noPointer;
  glm::vec3 curMousePos{0.0f};
  float dragThreshold = 0.2f;
  float inputCooldown = 0.2f;
  float curInputCooldown = 0.0f;
  // A release counts only for a press that began on the list after it opened: the tap that opened
  // it may still be held when one long frame outlasts the cooldown.
  bool pressBeganOnList = false;
  long listLiveFrame = -1;
  float menuInertia = 0.0f;
  float menuFriction = 1.25f;

  // Refuses a scene that misses the button templates, their parents or the camera.
  void Awake() override;
  void Start() override;
  void Update() override;

  void ScalePackButtonMasterForDeviceScreens();
  void InitialisePackButtons(GameTheme theme);
  void ShowPackButtons();
  void HidePackButtons(bool hideKeys);
  void InitialiseLevelButtons(GameTheme theme, int packNumber);
  void ShowLevelButtons();
  void HideLevelButtons();
  bool BackButton();
  bool LevelIsLocked(int buttonIndex) const;
  bool CheckHasKey(GameTheme theme, int packNumber, int level) const;

  void UpdateDragging();
  bool CheckButtonPresses(int& buttonIndexHit);
  bool CheckKeyIconClicked() const;
  void StartInputCooldown() { curInputCooldown = 2.0f * inputCooldown; }
  // Forgets a press begun before now: the list has just opened or come back.
  void MarkListLive();

  void SetKeyText();

 private:
  void CreatePackSlots();
  void CreateLevelSlots();
  void ShowKeyCounter(bool on);
  void FitPackTexts();
  // The list the pointer scrolls: the grid while it shows, else the pack list.
  engine::Transform* CurrentParent() const;
  float LowerBound() const { return showingLevels ? lowerLevelBound : lowerPackBound; }
  float HigherBound() const { return showingLevels ? higherLevelBound : higherPackBound; }
  glm::vec3 PointerInWorld() const;
  void SlideStep(bool in, bool out, const std::vector<glm::vec3>& rest, std::vector<float>& timers,
                 const std::vector<float>& timersMax, int count, bool isPacks, bool& anyRunning);
};
