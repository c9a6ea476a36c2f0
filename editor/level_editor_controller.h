// LevelEditorController: the level editor scene. Shows a catalogue level on an editable board
// beside a palette of the theme's tiles, keeps its own selection in the store ("le_" keys), saves
// the board as a level in the data folder and test-plays it in the play scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/grid_geometry.h"
#include "board/move_direction.h"
#include "board/tile.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "levels/game_mode.h"
#include "levels/game_theme.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"

namespace engine {
class Camera;
class ComponentRegistry;
class SdfText;
namespace ui {
class Dropdown;
class InputField;
}  // namespace ui
}  // namespace engine

class LevelEditorController : public engine::Component {
 public:
  // Scene fields.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Transform> tileBox;
  engine::Ref<Tile> tileMaster;
  engine::Ref<Tile> tileMasterPicker;
  engine::Ref<engine::Transform> tileSelectedMarker;
  // The palette of each theme, in palette order (theme None edits with the Normal tiles).
  std::vector<engine::Ref<Tile>> tilesMasterNormal, tilesMasterCar, tilesMasterIce, tilesMasterTemple,
      tilesMasterMulti;
  engine::Ref<engine::SdfText> uiStatusText;
  engine::Ref<engine::Transform> buttonShuffleBoard, buttonClearBoard, buttonSave, buttonTestLevel,
      buttonPreviousLevel, buttonNextLevel, buttonIncrementLevelRow, buttonDecrementLevelRow,
      buttonIncrementLevelColumn, buttonDecrementLevelColumn;
  engine::Ref<engine::SdfText> labelLevelRow, labelLevelColumn;
  engine::Ref<engine::ui::Dropdown> dropDownTheme, dropDownMode;
  engine::Ref<engine::ui::InputField> inputTextSelectedPack, inputTextSelectedLevel, inputTextTimerCountDown;

  static constexpr int tilePickerRowNum = 12;
  static constexpr float dragMoveThreshold = 0.3f;
  // The largest grid the play scene frames well (the biggest shipped boards).
  static constexpr int maxGridSize = 8;
  static constexpr int shufflePasses = 52;
  // Redraws of one shuffle pass that keeps drawing fixed tiles before it gives up.
  static constexpr int shuffleRedrawLimit = 64;

  // Stored editor state: every read goes to the store.
  int tileRows() const;
  void tileRows(int rows);
  int tileColumns() const;
  void tileColumns(int columns);
  GameTheme currentTheme() const;
  void currentTheme(GameTheme theme);
  GameMode currentMode() const;
  void currentMode(GameMode mode);
  int currentPack() const;
  void currentPack(int pack);
  int currentLevel() const;
  void currentLevel(int level);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Handlers of the widgets.
  void SelectedLevelInputTextChanged(std::string text);
  void SelectedPackInputTextChanged(std::string text);
  void DropdownThemeValueChanged(int value);
  void DropdownModeValueChanged(int value);

  void LoadLevel(const std::optional<LevelGrid>& grid = std::nullopt);
  void SetupCamera(int numColumns, int numRows);
  void ScaleTileBox(int numColumns, int numRows);
  void SetUIStatusText(const std::string& text);

  // Commands (also what keys S, B, V and T do).
  void ShuffleBoard();
  void ClearBoard();
  // True when every level file was written.
  bool SaveLevel();
  void TestLevel();
  void ResizeGrid(int newRows, int newColumns);

  // Board geometry.
  glm::vec3 GetTileWorldPos(int x, int y) const;
  bool IsOnBoard(const glm::vec3& p) const;
  GridGeometry Grid() const;
  // The cell under a position: x column, y row.
  glm::ivec2 CellAt(const glm::vec3& p) const;
  glm::vec3 PointerWorldPos() const;
  Tile* TileAt(int x, int y) const;
  // The board as cell codes (0 for an empty cell), of the board array's own size.
  LevelGrid BoardToGrid() const;
  // The palette in use (the current theme's templates).
  const std::vector<engine::Ref<Tile>>& tilesMaster() const;

  // Run-time state, readable by tests.
  float uiStatusTextCountDown = 0.0f;
  LevelInfo levelInfo;
  std::vector<std::vector<engine::Ref<Tile>>> tiles;  // [row][column]
  float tileWidth = 0.0f, tileHeight = 0.0f;
  glm::vec3 tileMasterStartPos{0.0f}, camStartPos{0.0f}, tileBoxStartPos{0.0f};
  std::vector<engine::Ref<Tile>> tilesPicker;
  std::optional<int> selectedTileIndex;
  float tilePickerWidth = 0.0f, tilePickerHeight = 0.0f;
  bool dragging = false;
  glm::vec3 startDragPos{0.0f};
  int startDragTileX = 0, startDragTileY = 0;
  bool hasMovedTile = false;
  bool reloadingLevel = false;

 private:
  void RefreshControls();
  void RunCommands();
  void BuildPalette();
  void DestroyPalette();
  void PalettePick();
  void DragStart();
  void DragMove();
  void PlaceSelected();
  void DeleteUnderPointer();
  void DestroyBoard();
  // Ends every running slide where it was going, before the board changes under it.
  void EndSlides();
  float ControlsTop() const;
  Tile* CloneTemplate(const Tile& proto, int x, int y);
  // Empty when the level was stored, else why not.
  std::string WriteLevelFiles();
  void SanitiseStoredSize();
  int PackCount() const;
  int LevelCount(int pack) const;
  bool HitButton(const engine::Ref<engine::Transform>& button) const;
  // World width of what an object draws: the reference tiles' cell and slot sizes.
  static float RenderedWidth(const engine::GameObject& o);

  engine::Random shuffleRandom;  // its own source: a shuffle leaves the game's draws alone
  GameTheme paletteTheme = GameTheme::None;
  glm::vec3 pickerStartPos{0.0f};
  glm::vec3 pickerScale{1.0f};
  glm::vec3 markerScale{1.0f};
  float pickerSlotWidth = 0.0f;  // the scene's slot size, before any fitting
  static constexpr float kPaletteGap = 0.05f;
  bool pickerMeasured = false;
};

void RegisterLevelEditorComponents(engine::ComponentRegistry& registry);
