// MenuTurntable: the theme carousel of theme select, its five boards, places and texts;
// MenuBoardTheme marks a board template with its theme; MenuBallORotater circles a decoration.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class AudioSource;
class Material;
class SdfText;
class TextMesh;
}  // namespace engine

class MenuBoardTheme : public engine::Component {
 public:
  // Awake refuses a template still set to None, so each one must name its theme.
  GameTheme gameTheme = GameTheme::None;
};

class MenuBallORotater : public engine::Component {
 public:
  engine::Ref<engine::Transform> rotateAroundPoint;
  void Update() override;
};

class MenuTurntable : public engine::Component {
 public:
  // Slots from left to right. This differs from the theme numbers, so a slot index must not be
  // used to look up a template, title material or look.
  static constexpr std::array<GameTheme, 5> themePackOrder = {GameTheme::Normal, GameTheme::Temple, GameTheme::Car,
                                                             GameTheme::Multi, GameTheme::Ice};
  static constexpr float boardSpacing = 10.0f;

  // Set in the scene.
  std::vector<engine::Ref<MenuBoardTheme>> gameThemeTemplates;  // by theme number - 1
  engine::Ref<engine::AudioSource> swipeSound;
  engine::Ref<engine::GameObject> menuTitleImage;
  std::shared_ptr<engine::Material> menuTitleMaterialClassic, menuTitleMaterialCar, menuTitleMaterialIce,
      menuTitleMaterialTemple, menuTitleMaterialMulti;
  // In slot order: Update puts dotFilled over the dot at curBoardIndex.
  std::vector<engine::Ref<engine::Transform>> dots;
  engine::Ref<engine::SdfText> boardTypeText;
  engine::Ref<engine::SdfText> boardDescriptionText;
  engine::Ref<engine::SdfText> levelSelectBoardTypeText;
  engine::Ref<engine::TextMesh> levelSelectBoardPercentText;
  engine::Ref<engine::TextMesh> menuTurntableBoardPercentText;
  engine::Ref<engine::Transform> dotFilled;
  engine::Ref<engine::GameObject> turntableUIParent;
  std::shared_ptr<engine::Material> menuBackgroundMaterial;  // optional
  engine::Ref<engine::GameObject> themePlayButton;
  engine::Ref<engine::GameObject> themePadlockButton;

  std::vector<engine::Ref<MenuBoardTheme>> gameThemeBoards;
  std::vector<glm::vec3> gameThemeBoardsPlacesToBe;
  int curBoardIndex = 0;
  glm::vec3 origScale{1.0f};
  glm::vec3 activePosition{0.0f};
  bool initialised = false;
  glm::vec3 lastScale{1.0f}, scaleToBe{1.0f};
  float maxSpeed = 3.0f;
  float scalingTimer = 0.5f, curScalingTimer = 0.0f;
  bool isBoardActive = true;
  bool isScalingBoards = false;
  bool boardsShown = true;

  // Refuses a scene whose board templates do not give each theme one board.
  void Awake() override;
  void Start() override;
  void Update() override;

  void Init();
  void SetCurrentBoard(GameTheme theTheme, bool playSwipeSound);
  void MoveToSpecificBoard(GameTheme theme, bool animate);
  void MoveToNextBoard(bool moveLeft, float diff);
  void MoveTurntable(bool moveOn);
  // Shows or hides every board (they keep turning while hidden). Off at its side place, the
  // turntable would otherwise leave the board left of the current one in view at the screen's
  // right edge, beside whatever opened over it.
  void ShowBoards(bool shown);
  void ResetBoards();
  int GameThemeToBoardIndex(GameTheme theme) const;
  MenuBoardTheme* GetGameThemeBoard(int index) const;
  int BoardCount() const { return static_cast<int>(gameThemeBoards.size()); }
  void ShowTurntableUI();
  void HideTurntableUI();
  void ScaleTurntable(bool scaleIn, bool animate);
  void SetMenuBackgroundMaterialColour(GameTheme theme);

  static GameTheme GetNextThemePackFromTheme(GameTheme theme);
  static GameTheme GetLastThemePackFromTheme(GameTheme theme);
};
