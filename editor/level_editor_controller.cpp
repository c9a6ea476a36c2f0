// The editor scene's start, level loading, controls, commands, save and test play.
#include "editor/level_editor_controller.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/ui/widgets.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_manager.h"
#include "levels/level_pack_manager.h"
#include "levels/saved_levels.h"
#include "levels/text_format.h"
#include "platform/ads/ads_manager.h"
#include "play/ui_helpers.h"

namespace {

// Runs the level editor's control side: it reads the theme, pack, level, mode and grid size from
// the preference store, and puts the chosen level on the board. LoadLevel is the centre: the
// start, the widget handlers and the step buttons lead to it, and it writes the final grid size
// back before the widgets are refilled. While it runs, reloadingLevel makes handlers and commands
// return at once, so filling a widget cannot start a second load. Each frame Update runs commands
// first, then pointer work. Saving turns the board into level files, and test play does the same
// before it changes scene.
constexpr const char* kRowsKey = "le_tr";
constexpr const char* kColumnsKey = "le_tc";
constexpr const char* kThemeKey = "le_ct";
constexpr const char* kModeKey = "le_cm";
constexpr int kDefaultGridSize = 4;

// Looked up through the engine on each call, so nothing here holds a copy of a stored value that
// could go stale.
engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

// A whole decimal number, white space around it allowed.
std::optional<int> ParseWhole(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Empty or blank text gives no value rather than 0, so callers can tell a cleared field from a
  // typed zero.
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  const char* b = text.data() + first;
  const char* e = text.data() + last + 1;
  // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
  if (*b == '+') ++b;
  int v = 0;
  auto r = std::from_chars(b, e, v);
  // The parse must end exactly at the last non-blank character: " +12 " gives 12, while "12a"
  // stops early and "99999999999" overflows int, and both give no value.
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}

// The position in this list is stored as the theme number, so reordering or inserting names would
// change what saved preferences mean.
const std::vector<std::string>& ThemeNames() {
  static const std::vector<std::string> names{"None", "Normal", "Car", "Ice", "Temple", "Multi"};
  return names;
}
const std::vector<std::string>& ModeNames() {
  static const std::vector<std::string> names{"None", "Relax", "Timer"};
  return names;
}

}  // namespace

// ---- Stored state -------------------------------------------------------------------------

int LevelEditorController::tileRows() const { return Store().GetInt(kRowsKey, kDefaultGridSize); }
void LevelEditorController::tileRows(int rows) { Store().SetInt(kRowsKey, rows); }
int LevelEditorController::tileColumns() const { return Store().GetInt(kColumnsKey, kDefaultGridSize); }
void LevelEditorController::tileColumns(int columns) { Store().SetInt(kColumnsKey, columns); }
GameTheme LevelEditorController::currentTheme() const { return static_cast<GameTheme>(Store().GetInt(kThemeKey, 0)); }
void LevelEditorController::currentTheme(GameTheme theme) { Store().SetInt(kThemeKey, static_cast<int>(theme)); }
GameMode LevelEditorController::currentMode() const { return static_cast<GameMode>(Store().GetInt(kModeKey, 0)); }
void LevelEditorController::currentMode(GameMode mode) { Store().SetInt(kModeKey, static_cast<int>(mode)); }
// The key contains the theme, so each theme remembers its own pack: theme 2 reads "le_cp_2".
// Changing the theme therefore also changes what this returns, with 1 for a theme that has no
// stored pack.
int LevelEditorController::currentPack() const {
  return Store().GetInt(FormatInts("le_cp_{0}", {static_cast<int>(currentTheme())}), 1);
}
void LevelEditorController::currentPack(int pack) {
  Store().SetInt(FormatInts("le_cp_{0}", {static_cast<int>(currentTheme())}), pack);
}
// Keyed by theme and pack, so theme 2 with pack 3 reads "le_cl_2_3". When several of these change
// together, set the theme first, then the pack, then the level, or the level lands under the old
// key.
int LevelEditorController::currentLevel() const {
  return Store().GetInt(FormatInts("le_cl_{0}_{1}", {static_cast<int>(currentTheme()), currentPack()}), 1);
}
void LevelEditorController::currentLevel(int level) {
  Store().SetInt(FormatInts("le_cl_{0}_{1}", {static_cast<int>(currentTheme()), currentPack()}), level);
}

int LevelEditorController::PackCount() const { return LevelPackManager::Instance().GetNumberOfPacks(currentTheme()); }

int LevelEditorController::LevelCount(int pack) const {
  LevelPack* p = LevelPackManager::Instance().GetLevelPack(currentTheme(), pack);
  // An unknown pack counts as zero levels; the handler that clamps to this count raises it to at
  // least 1.
  return p ? p->MaxLevels() : 0;
}

// A stored size outside 1 to maxGridSize (tampered with, or written by an older build) is not
// used: the next load takes the level's own size, or the default for a level without a grid.
void LevelEditorController::SanitiseStoredSize() {
  // Rows and columns are checked separately, so one bad value does not reset the other.
  if (tileRows() < 1 || tileRows() > maxGridSize) tileRows(kDefaultGridSize);
  if (tileColumns() < 1 || tileColumns() > maxGridSize) tileColumns(kDefaultGridSize);
}

// ---- Lifecycle ------------------------------------------------------------------------------

void LevelEditorController::OnEnable() {
  if (dropDownTheme) dropDownTheme->onValueChanged.Add(this, &LevelEditorController::DropdownThemeValueChanged);
  if (dropDownMode) dropDownMode->onValueChanged.Add(this, &LevelEditorController::DropdownModeValueChanged);
  if (inputTextSelectedPack)
    inputTextSelectedPack->onValueChanged.Add(this, &LevelEditorController::SelectedPackInputTextChanged);
  if (inputTextSelectedLevel)
    inputTextSelectedLevel->onValueChanged.Add(this, &LevelEditorController::SelectedLevelInputTextChanged);
}

// Mirrors OnEnable line for line: a handler added there needs its removal here, or re-enabling the
// component would register it twice.
void LevelEditorController::OnDisable() {
  if (dropDownTheme) dropDownTheme->onValueChanged.Remove(this, &LevelEditorController::DropdownThemeValueChanged);
  if (dropDownMode) dropDownMode->onValueChanged.Remove(this, &LevelEditorController::DropdownModeValueChanged);
  if (inputTextSelectedPack)
    inputTextSelectedPack->onValueChanged.Remove(this, &LevelEditorController::SelectedPackInputTextChanged);
  if (inputTextSelectedLevel)
    inputTextSelectedLevel->onValueChanged.Remove(this, &LevelEditorController::SelectedLevelInputTextChanged);
}

void LevelEditorController::Start() {
  engine::Engine& e = engine::Engine::Get();
  e.time().targetFrameRate = 60;
  e.time().maximumDeltaTime = 0.1f;
  SetUIStatusText("");
  // The camera and box positions are recorded before the first load moves them. Later loads
  // compute from these values, so resizing many times does not add up offsets.
  if (mainCamera) camStartPos = mainCamera->transform().position();
  if (tileBox) tileBoxStartPos = tileBox->localPosition;

  // Option positions equal the members' values.
  if (dropDownTheme) {
    dropDownTheme->ClearOptions();
    dropDownTheme->AddOptions(ThemeNames());
  }
  if (dropDownMode) {
    dropDownMode->ClearOptions();
    dropDownMode->AddOptions(ModeNames());
  }

  // Must come before the sizes are cast to size_t below, where a negative stored value would
  // become a huge allocation.
  SanitiseStoredSize();
  if (tileMaster) tileMasterStartPos = tileMaster->transform().position();
  tiles.assign(static_cast<std::size_t>(tileRows()), std::vector<engine::Ref<Tile>>(static_cast<std::size_t>(tileColumns())));
  BuildPalette();
  LoadLevel();
}

// ---- Loading --------------------------------------------------------------------------------

void LevelEditorController::LoadLevel(const std::optional<LevelGrid>& given) {
  // Stops a nested load; every path through the function must reach the reset near its end, or the
  // editor would ignore commands and widget changes from then on.
  if (reloadingLevel) return;
  reloadingLevel = true;

  EndSlides();
  DestroyBoard();
  const GameTheme theme = currentTheme();
  const int pack = currentPack(), level = currentLevel();

  // The grid: the given one (a resize: the level info the author is editing stays); else what
  // this editor saved for the level (so edits survive a test play); else the packaged one; else
  // an empty board of the stored size.
  std::optional<LevelGrid> grid = given;
  std::string unreadable;
  if (!grid) {
    // Starts with the catalogue's level info, which a readable saved level replaces below. Grid
    // and info then come from the same source.
    levelInfo = LevelManager::GetLevelInfo(theme, pack, level);
    SavedLevelRead saved = ReadSavedLevel(theme, pack, level);
    if (saved.level) {
      grid = std::move(saved.level->grid);
      levelInfo = saved.level->info;
    } else {
      // Kept until the end of the load, where it is reported. An empty problem means there is
      // nothing to tell the user.
      unreadable = saved.problem;
      grid = LevelManager::GetLevel(theme, pack, level);
    }
  }
  // The editor keeps both sides within 1 to 8. A 10 x 6 grid becomes 8 x 6 and loses its last two
  // rows; a side of 0 becomes 1 with no cells copied into it.
  if (grid && (grid->rows() < 1 || grid->rows() > maxGridSize || grid->columns() < 1 || grid->columns() > maxGridSize)) {
    engine::LogLine(FormatInts("Level editor: a {0} x {1} grid is larger than the editor's {2} x {2}; showing its top-left part",
                               {grid->rows(), grid->columns(), maxGridSize}));
    LevelGrid cut(std::clamp(grid->rows(), 1, maxGridSize), std::clamp(grid->columns(), 1, maxGridSize));
    for (int r = 0; r < std::min(cut.rows(), grid->rows()); ++r)
      for (int c = 0; c < std::min(cut.columns(), grid->columns()); ++c) cut.At(r, c) = grid->At(r, c);
    grid = std::move(cut);
  }
  // The final size goes to the store before RefreshControls, which reads the row and column labels
  // from there.
  if (grid) {
    tileRows(grid->rows());
    tileColumns(grid->columns());
  } else {
    SanitiseStoredSize();
    grid = LevelGrid(tileRows(), tileColumns());
  }

  // Theme None borrows the Normal palette, so None is mapped to Normal before comparing; switching
  // between those two does not rebuild it.
  if (paletteTheme != (theme == GameTheme::None ? GameTheme::Normal : theme)) BuildPalette();
  RefreshControls();

  if (tileMaster) {
    tileMaster->gameObject().SetActive(true);
    // Measured once, on the first load that finds no width, with the template active. The camera
    // and box steps below depend on this width.
    if (tileWidth <= 0.0f) tileWidth = tileHeight = RenderedWidth(tileMaster->gameObject());
  }
  const int rows = grid->rows(), columns = grid->columns();
  tiles.assign(static_cast<std::size_t>(rows), std::vector<engine::Ref<Tile>>(static_cast<std::size_t>(columns)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Grid cells are addressed row first, but CloneTemplate takes x (the column) first, hence
      // the swapped arguments. A code with no matching template in the palette leaves its cell
      // empty.
      const int code = grid->At(r, c);
      if (code == 0) continue;
      for (const auto& proto : tilesMaster())
        if (proto && static_cast<int>(proto->Type()) == code) {
          CloneTemplate(*proto, c, r);
          break;
        }
    }

  SetupCamera(columns, rows);
  ScaleTileBox(columns, rows);
  if (tileMaster) tileMaster->gameObject().SetActive(false);
  reloadingLevel = false;
  // Reported last, when the packaged or empty board is already in place and the editor accepts
  // input again.
  if (!unreadable.empty()) {
    engine::LogLine("Level editor: saved level not read, showing the packaged one: " + unreadable);
    SetUIStatusText("Saved level not read (" + unreadable + "): showing the packaged level");
  }
}

// Expects the stored size and levelInfo to be final, and reloadingLevel to be set, so that change
// events raised by these writes are ignored.
void LevelEditorController::RefreshControls() {
  if (labelLevelRow) labelLevelRow->text = FormatInts("r:{0}", {tileRows()});
  if (labelLevelColumn) labelLevelColumn->text = FormatInts("c:{0}", {tileColumns()});
  if (inputTextSelectedLevel) inputTextSelectedLevel->SetText(std::to_string(currentLevel()));
  if (inputTextSelectedPack) inputTextSelectedPack->SetText(std::to_string(currentPack()));
  if (dropDownTheme) dropDownTheme->SetValue(static_cast<int>(currentTheme()));
  if (dropDownMode) {
    // The level's own mode wins over the stored one, and the result is stored back. A Timer level
    // opened while Relax is stored shows Timer and makes Timer the current mode.
    dropDownMode->SetValue(static_cast<int>(levelInfo.GameMode != GameMode::None ? levelInfo.GameMode : currentMode()));
    currentMode(static_cast<GameMode>(dropDownMode->value()));
  }
  if (inputTextTimerCountDown) {
    // The text follows the level's info while visibility follows the current mode, so a level
    // without a mode, opened while Timer is stored, shows a blank field.
    const bool timer = levelInfo.GameMode == GameMode::Timer;
    inputTextTimerCountDown->SetText(timer ? std::to_string(levelInfo.TimerCountDown()) : "");
    // The field shows for Timer levels, whichever way the mode was chosen.
    inputTextTimerCountDown->gameObject().SetActive(currentMode() == GameMode::Timer);
  }
}

// ---- Control handlers -----------------------------------------------------------------------

void LevelEditorController::SelectedLevelInputTextChanged(std::string text) {
  if (reloadingLevel) return;
  auto v = ParseWhole(text);
  // Half-typed or cleared text is left alone, so the user can finish typing without the field
  // being rewritten.
  if (!v) return;
  // The inner max keeps the clamp's upper bound from falling below its lower one when the pack has
  // no levels. With 40 levels, typing 99 gives 40.
  const int level = std::clamp(*v, 1, std::max(1, LevelCount(currentPack())));
  if (level != currentLevel()) {
    currentLevel(level);
    LoadLevel();
  } else if (level != *v && inputTextSelectedLevel) {
    inputTextSelectedLevel->SetText(std::to_string(level));
  }
}

void LevelEditorController::SelectedPackInputTextChanged(std::string text) {
  if (reloadingLevel) return;
  auto v = ParseWhole(text);
  if (!v) return;
  const int pack = std::clamp(*v, 1, std::max(1, PackCount()));
  // The level key includes the pack, so this load opens the level last used in the new pack, or
  // level 1.
  if (pack != currentPack()) {
    currentPack(pack);
    LoadLevel();
  } else if (pack != *v && inputTextSelectedPack) {
    inputTextSelectedPack->SetText(std::to_string(pack));
  }
}

void LevelEditorController::DropdownThemeValueChanged(int value) {
  if (reloadingLevel) return;
  // Position 0 is "None" and is not a choice the list can store. Picking the current theme again
  // must not reload, because that would replace unsaved edits.
  if (value == 0 || value == static_cast<int>(currentTheme())) return;
  currentTheme(static_cast<GameTheme>(value));
  LoadLevel();
}

void LevelEditorController::DropdownModeValueChanged(int value) {
  if (reloadingLevel) return;
  // The mode is stored without a reload, so the board being edited stays as it is.
  if (value != 0 && value != static_cast<int>(currentMode())) currentMode(static_cast<GameMode>(value));
  if (!inputTextTimerCountDown) return;
  if (value == static_cast<int>(GameMode::Timer)) {
    inputTextTimerCountDown->gameObject().SetActive(true);
    inputTextTimerCountDown->SetText(std::to_string(levelInfo.TimerCountDown()));
  } else {
    inputTextTimerCountDown->gameObject().SetActive(false);
  }
}

// ---- Camera and frame -----------------------------------------------------------------------

void LevelEditorController::SetupCamera(int numColumns, int numRows) {
  if (!mainCamera) return;
  const float w = tileWidth;
  // A 4 x 4 board gives size 22, and the longer side adds 5.25 per extra cell: 6 rows by 5 columns
  // gives 2 * 5.25 + 22 = 32.5.
  mainCamera->orthographicSize = static_cast<float>(std::max(numRows - 4, numColumns - 4)) * 5.25f + 22.0f;
  // Centres on the columns, taking column 0 at x = 0: four columns give 2w - 0.5w = 1.5w, midway
  // between 0 and 3w.
  mainCamera->transform().SetPosition(
      {static_cast<float>(numColumns) * w * 0.5f - w * 0.5f, camStartPos.y, camStartPos.z});
}

void LevelEditorController::ScaleTileBox(int numColumns, int numRows) {
  if (!tileBox) return;
  const float w = tileWidth;
  // The box's z scale carries the rows and its y scale is kept. Position shifts are measured from
  // a 4 x 4 board, so six columns move it right by w and six rows move it down by w.
  tileBox->localScale = {numColumns * 0.23868373f, tileBox->localScale.y, numRows * 0.23868373f};
  tileBox->localPosition = {tileBoxStartPos.x + (numColumns - 4) * w / 2.0f,
                            tileBoxStartPos.y - (numRows - 4) * w / 2.0f, tileBoxStartPos.z};
}

// Each message restarts the two-second countdown that Update uses to clear the text, so a new
// message gets its full time.
void LevelEditorController::SetUIStatusText(const std::string& text) {
  if (uiStatusText) uiStatusText->text = text;
  uiStatusTextCountDown = 2.0f;
}

// ---- Per-frame step -------------------------------------------------------------------------

void LevelEditorController::Update() {
  engine::Engine& e = engine::Engine::Get();
  if (uiStatusTextCountDown > 0.0f) {
    uiStatusTextCountDown -= e.time().deltaTime;
    if (uiStatusTextCountDown <= 0.0f && uiStatusText) uiStatusText->text.clear();
  }

  // Commands run before the pointer steps, so those work on the board as a load or resize left it.
  RunCommands();

  const engine::Input& in = e.input();
  // A press on a widget (or on an open list lying over the board) belongs to the widget.
  const bool onWidget = engine::ui::IsPointerOverWidget(scene());
  if (in.GetMouseButtonDown(0) && !onWidget) {
    PalettePick();
    DragStart();
  }
  // A release with no tile moved counts as a tap and places the selected tile. The flag is then
  // reset for the next press.
  if (in.GetMouseButtonUp(0)) {
    dragging = false;
    if (!hasMovedTile && !onWidget) PlaceSelected();
    hasMovedTile = false;
  } else if (in.GetMouseButton(0)) {
    DragMove();
  }
}

bool LevelEditorController::HitButton(const engine::Ref<engine::Transform>& button) const {
  // A missing or hidden button is ruled out before the hit test, so hidden buttons cannot be
  // pressed.
  return button && button->gameObject().activeInHierarchy() && UIHelpers::CheckInputHit(uiCamera.get(), button.get());
}

void LevelEditorController::RunCommands() {
  if (reloadingLevel) return;
  const engine::Input& in = engine::Engine::Get().input();
  bool shuffle = false, clear = false, save = false, test = false;
  // Letters typed into a text field are text, not commands.
  if (!engine::ui::IsTextFieldFocused(scene())) {
    if (in.GetKeyDown(engine::Key::S))
      shuffle = true;
    else if (in.GetKeyDown(engine::Key::B))
      clear = true;
    else if (in.GetKeyDown(engine::Key::V))
      save = true;
    else if (in.GetKeyDown(engine::Key::T))
      test = true;
  }

  if (in.GetMouseButtonDown(1)) DeleteUnderPointer();

  if (in.GetMouseButtonDown(0) && !engine::ui::IsPointerOverWidget(scene())) {
    auto stepLevel = [&](int delta) {
      if (!inputTextSelectedLevel) return;
      auto v = ParseWhole(inputTextSelectedLevel->text());
      // Stepping back stops at 1. Stepping past the last level is left to the handler: from 40 of
      // 40 the field briefly gets 41, then is clamped back to 40.
      if (!v || (delta < 0 && *v <= 1)) return;
      inputTextSelectedLevel->SetText(std::to_string(*v + delta));
      // Called directly so the step does not depend on SetText raising an event. If it did raise
      // one, this second call finds the level already current and loads nothing.
      SelectedLevelInputTextChanged(inputTextSelectedLevel->text());
    };
    if (HitButton(buttonShuffleBoard)) {
      ShuffleBoard();
      // Returning here drops any command key pressed in the same frame, so a click and the S key
      // together shuffle once.
      return;
    } else if (HitButton(buttonClearBoard)) {
      clear = true;
    } else if (HitButton(buttonSave)) {
      save = true;
    } else if (HitButton(buttonTestLevel)) {
      test = true;
    } else if (HitButton(buttonNextLevel)) {
      stepLevel(1);
    } else if (HitButton(buttonPreviousLevel)) {
      stepLevel(-1);
    } else if (HitButton(buttonIncrementLevelRow)) {
      if (tileRows() < maxGridSize)
        ResizeGrid(tileRows() + 1, tileColumns());
      else
        SetUIStatusText(FormatInts("At most {0} rows", {maxGridSize}));
    } else if (HitButton(buttonDecrementLevelRow)) {
      if (tileRows() > 1) ResizeGrid(tileRows() - 1, tileColumns());
    } else if (HitButton(buttonIncrementLevelColumn)) {
      if (tileColumns() < maxGridSize)
        ResizeGrid(tileRows(), tileColumns() + 1);
      else
        SetUIStatusText(FormatInts("At most {0} columns", {maxGridSize}));
    } else if (HitButton(buttonDecrementLevelColumn)) {
      if (tileColumns() > 1) ResizeGrid(tileRows(), tileColumns() - 1);
    }
  }

  // At most one command runs, in this order. Test comes before save because it writes the level
  // files itself, so nothing is lost when both are asked for.
  if (shuffle)
    ShuffleBoard();
  else if (clear)
    ClearBoard();
  else if (test)
    TestLevel();
  else if (save)
    SaveLevel();
}

// ---- Save and test play ---------------------------------------------------------------------

std::string LevelEditorController::WriteLevelFiles() {
  const LevelGrid grid = BoardToGrid();
  // An absent field or unreadable text saves a countdown of 0.
  int timer = 0;
  if (inputTextTimerCountDown)
    if (auto v = ParseWhole(inputTextTimerCountDown->text())) timer = *v;
  // The packaged hint script solves the packaged board, not this one: the saved level has none.
  return LevelManager::WriteLevel(currentTheme(), currentPack(), currentLevel(), grid, std::nullopt, currentMode(),
                                  timer, {});
}

bool LevelEditorController::SaveLevel() {
  if (currentTheme() == GameTheme::None) {
    SetUIStatusText("Choose a theme before saving");
    return false;
  }
  // An empty string means success, so text in the result is the reason to show.
  if (auto error = WriteLevelFiles(); !error.empty()) {
    SetUIStatusText("Not saved: " + error);
    return false;
  }
  SetUIStatusText("Saved!!!");
  return true;
}

void LevelEditorController::TestLevel() {
  if (currentTheme() == GameTheme::None) {
    SetUIStatusText("Choose a theme before test play");
    return;
  }
  const LevelGrid grid = BoardToGrid();
  // The board is checked before anything is written or changed, so a refused test leaves the files
  // and the game's selection as they were.
  bool anyTile = false;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c) anyTile = anyTile || grid.At(r, c) != 0;
  if (!anyTile) {
    SetUIStatusText("The board is empty: nothing to test");
    return;
  }
  GameSaveState& save = GameSaveState::Instance();
  save.CheckAndClearHintMode();
  // The files must be stored before the scene changes, since coming back to the editor reloads the
  // level from them. A failed write keeps the user here with the board intact.
  if (auto error = WriteLevelFiles(); !error.empty()) {
    SetUIStatusText("Not saved: " + error);
    return;
  }
  GlobalSettings::LoadingFromLevelEditor = true;
  // The editor's selection lives under its own keys, so it is copied into the game's save state
  // for the play scene.
  save.CurrentGameTheme(currentTheme());
  save.currentGameLevel(currentLevel());
  save.currentLevelPack(currentPack());
  // Demo capture loads its own scene and skips the banner call.
  if (GlobalSettings::DemoCaptureMode) {
    engine::Engine::Get().LoadScene("SceneGameForCapture");
  } else {
    AdsManager::HideBannerAd();
    engine::Engine::Get().LoadScene("SceneGame");
  }
}
