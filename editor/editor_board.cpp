// The editor's board: palette and selection, geometry, drags, place, delete, clear, shuffle, resize.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "board/board_rules.h"
#include "editor/level_editor_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"
#include "play/ui_helpers.h"

float LevelEditorController::RenderedWidth(const engine::GameObject& o) {
  float width = 0.0f;
  for (auto* r : o.GetComponentsInChildren<engine::Renderer>(true)) {
    glm::vec3 mn, mx;
    r->WorldBounds(mn, mx);
    width = std::max(width, mx.x - mn.x);
  }
  return width;
}

const std::vector<engine::Ref<Tile>>& LevelEditorController::tilesMaster() const {
  switch (currentTheme()) {
    case GameTheme::Car: return tilesMasterCar;
    case GameTheme::Ice: return tilesMasterIce;
    case GameTheme::Temple: return tilesMasterTemple;
    case GameTheme::Multi: return tilesMasterMulti;
    default: return tilesMasterNormal;
  }
}

// ---- Geometry -------------------------------------------------------------------------------

GridGeometry LevelEditorController::Grid() const {
  // The size comes from the array itself, with the first row standing for all the others, so rows
  // must be equally long. An empty array gives a grid of 0 by 0.
  const int rows = static_cast<int>(tiles.size());
  const int columns = rows > 0 ? static_cast<int>(tiles[0].size()) : 0;
  return GridGeometry{tileMasterStartPos, tileWidth, tileHeight, columns, rows};
}

glm::vec3 LevelEditorController::GetTileWorldPos(int x, int y) const { return Grid().CellCentre(x, y); }

bool LevelEditorController::IsOnBoard(const glm::vec3& p) const { return Grid().Contains(p); }

glm::ivec2 LevelEditorController::CellAt(const glm::vec3& p) const { return Grid().CellAt(p); }

glm::vec3 LevelEditorController::PointerWorldPos() const {
  if (!mainCamera) return glm::vec3(0.0f);
  const glm::vec2 m = engine::Engine::Get().input().mousePosition();
  // Screen points need a depth as well: the negated camera z is the distance to the plane z = 0,
  // so a camera at z = -10 asks for the point 10 in front of it.
  return mainCamera->ScreenToWorldPoint({m.x, m.y, -mainCamera->transform().position().z});
}

// Null means either an empty cell or one off the board; a caller that must tell them apart asks
// Grid().InBounds first, as DragMove does. The row is tested before tiles[y] is read.
Tile* LevelEditorController::TileAt(int x, int y) const {
  if (y < 0 || y >= static_cast<int>(tiles.size()) || x < 0 || x >= static_cast<int>(tiles[y].size())) return nullptr;
  return tiles[y][x].get();
}

// Snapshot of the type codes by row and column. Empty cells keep the value a new LevelGrid starts
// with. Mind the argument order: TileAt takes the column first, At the row first.
LevelGrid LevelEditorController::BoardToGrid() const {
  const int rows = static_cast<int>(tiles.size());
  const int columns = rows > 0 ? static_cast<int>(tiles[0].size()) : 0;
  LevelGrid grid(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (Tile* t = TileAt(c, r)) grid.At(r, c) = static_cast<std::int32_t>(t->Type());
  return grid;
}

// ---- Palette --------------------------------------------------------------------------------

void LevelEditorController::DestroyPalette() {
  for (auto& t : tilesPicker)
    if (t) scene().Destroy(t->gameObject());
  tilesPicker.clear();
  // The selection is an index into the slots just removed, so it goes with them and its marker is
  // hidden.
  selectedTileIndex.reset();
  if (tileSelectedMarker) tileSelectedMarker->gameObject().SetActive(false);
}

// The top of the highest control below the palette's first row: the palette keeps above it.
float LevelEditorController::ControlsTop() const {
  // With no control below the first row this stays minus infinity, which makes the room in
  // BuildPalette infinite and leaves the slots at full size.
  float top = -std::numeric_limits<float>::infinity();
  for (const auto* b : {&buttonShuffleBoard, &buttonClearBoard, &buttonSave, &buttonTestLevel, &buttonPreviousLevel,
                        &buttonNextLevel, &buttonIncrementLevelRow, &buttonDecrementLevelRow,
                        &buttonIncrementLevelColumn, &buttonDecrementLevelColumn})
    if (*b && (*b)->position().y < pickerStartPos.y)
      for (auto* r : (*b)->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        glm::vec3 mn, mx;
        r->WorldBounds(mn, mx);
        top = std::max(top, mx.y);
      }
  return top;
}

void LevelEditorController::BuildPalette() {
  DestroyPalette();
  if (!tileMasterPicker) return;
  // Measured on the first build and reused afterwards, so later builds start from the same place,
  // scale and slot width. The template must be active here because every build ends by hiding it.
  if (!pickerMeasured) {
    tileMasterPicker->gameObject().SetActive(true);
    pickerStartPos = tileMasterPicker->transform().position();
    pickerScale = tileMasterPicker->transform().localScale;
    pickerSlotWidth = RenderedWidth(tileMasterPicker->gameObject());
    if (tileSelectedMarker) markerScale = tileSelectedMarker->localScale;
    pickerMeasured = true;
  }
  engine::Transform* parent = tileMasterPicker->transform().parent();
  int count = 0;
  for (const auto& proto : tilesMaster()) count += proto ? 1 : 0;
  // Rows that would reach the controls make every slot smaller, so all rows fit above them.
  const int rows = (count + tilePickerRowNum - 1) / tilePickerRowNum;
  float ps = pickerSlotWidth;
  // Height from the top edge of the first row down to the controls, less the gap.
  const float room = pickerStartPos.y + pickerSlotWidth / 2 - ControlsTop() - kPaletteGap;
  // With slots 5 wide, 4 rows need 20; if the room is 16, each slot becomes 4 and shrink is 0.8.
  // When there is no room at all the slots keep their full size.
  if (rows > 0 && room > 0.0f && static_cast<float>(rows) * ps > room) ps = room / static_cast<float>(rows);
  const float shrink = pickerSlotWidth > 0.0f ? ps / pickerSlotWidth : 1.0f;
  tilePickerWidth = tilePickerHeight = ps;
  // The first slot keeps its top left corner.
  const glm::vec3 first = pickerStartPos + glm::vec3(-(pickerSlotWidth - ps) / 2, (pickerSlotWidth - ps) / 2, 0.0f);
  // Scaled from the measured value, not the current one, so repeated builds do not shrink the
  // marker further each time.
  if (tileSelectedMarker) tileSelectedMarker->localScale = markerScale * shrink;
  int g = 0, h = 0;
  for (const auto& proto : tilesMaster()) {
    if (!proto) continue;
    Tile& t = scene().Instantiate(*proto, parent);
    t.gameObject().SetActive(true);
    t.transform().localScale = pickerScale * shrink;
    // Columns run to the right and rows downwards from the first slot, spaced by the possibly
    // reduced slot size.
    t.transform().SetPosition({first.x + g * ps, first.y - h * ps, first.z});
    auto* collider = t.GetComponent<engine::BoxCollider>();
    if (!collider) collider = t.gameObject().AddComponent<engine::BoxCollider>();
    collider->size = glm::vec3(4.5f);
    tilesPicker.push_back(std::static_pointer_cast<Tile>(t.shared_from_this()));
    if (++g == tilePickerRowNum) {
      g = 0;
      ++h;
    }
  }
  tileMasterPicker->gameObject().SetActive(false);
  const GameTheme theme = currentTheme();
  // None is stored as Normal because tilesMaster falls back to the normal list for it.
  paletteTheme = theme == GameTheme::None ? GameTheme::Normal : theme;
}

void LevelEditorController::PalettePick() {
  for (std::size_t k = 0; k < tilesPicker.size(); ++k) {
    Tile* t = tilesPicker[k].get();
    if (!t || !UIHelpers::CheckInputHit(uiCamera.get(), &t->transform())) continue;
    // Picking the selected slot a second time clears the selection.
    if (selectedTileIndex && *selectedTileIndex == static_cast<int>(k)) {
      selectedTileIndex.reset();
      if (tileSelectedMarker) tileSelectedMarker->gameObject().SetActive(false);
    } else {
      selectedTileIndex = static_cast<int>(k);
      if (tileSelectedMarker) {
        const glm::vec3 at = t->transform().position();
        const glm::vec3 marker = tileSelectedMarker->position();
        // The marker takes the slot's x and y but keeps its own z, so its depth order does not
        // change.
        tileSelectedMarker->SetPosition({at.x, at.y, marker.z});
        tileSelectedMarker->gameObject().SetActive(true);
      }
    }
    // The first slot hit ends the search, so one press changes the selection at most once.
    return;
  }
}

// ---- Board objects --------------------------------------------------------------------------

Tile* LevelEditorController::CloneTemplate(const Tile& proto, int x, int y) {
  // The cell must lie inside the array, which is written without a check, and the array must
  // already have its final size because the position is worked out from it. A previous occupant is
  // overwritten, not destroyed; PlaceSelected does that beforehand.
  engine::Transform* parent = tileMaster ? tileMaster->transform().parent() : nullptr;
  Tile& t = scene().Instantiate(proto, parent);
  t.gameObject().SetActive(true);
  if (tileMaster) t.transform().localScale = tileMaster->transform().localScale;
  t.transform().SetPosition(GetTileWorldPos(x, y));
  t.tileIndexX = x;
  t.tileIndexY = y;
  tiles[y][x] = std::static_pointer_cast<Tile>(t.shared_from_this());
  return &t;
}

// Walks the board array's own size, whatever the stored size says.
void LevelEditorController::DestroyBoard() {
  // Empties the cells but leaves the array's dimensions, so after ClearBoard the grid still has
  // its size and tiles can be placed again.
  for (auto& row : tiles)
    for (auto& cell : row) {
      if (cell) scene().Destroy(cell->gameObject());
      cell = {};
    }
}

void LevelEditorController::EndSlides() {
  for (auto& row : tiles)
    for (auto& cell : row)
      if (cell) cell->FinishMoving();
}

void LevelEditorController::ClearBoard() {
  if (tiles.empty()) return;
  EndSlides();
  DestroyBoard();
}

// ---- Pointer editing ------------------------------------------------------------------------

void LevelEditorController::DragStart() {
  const glm::vec3 p = PointerWorldPos();
  if (!IsOnBoard(p)) return;
  dragging = true;
  startDragPos = p;
  const glm::ivec2 cell = CellAt(p);
  startDragTileX = cell.x;
  startDragTileY = cell.y;
}

void LevelEditorController::DragMove() {
  if (!dragging) return;
  const glm::vec3 p = PointerWorldPos();
  // Shorter movements leave the drag armed, and a later call measures again from the same start
  // point.
  if (glm::distance(startDragPos, p) < dragMoveThreshold) return;
  const MoveDirection dir = DragDirection(startDragPos, p);

  int x = startDragTileX, y = startDragTileY;
  Tile* tile = TileAt(x, y);
  if (!tile) {
    // A drag from an empty cell pulls in the tile behind it.
    const glm::ivec2 cell = CellAt(PointBehindDrag(startDragPos, dir));
    startDragTileX = x = cell.x;
    startDragTileY = y = cell.y;
    // The cell behind can be off the board, for instance when dragging inwards from an empty
    // border cell.
    if (!Grid().InBounds(x, y)) return;
    tile = TileAt(x, y);
    if (!tile) return;
  }
  const rules::Cell n = rules::Neighbour(rules::Cell{x, y}, dir);
  const int nx = n.x, ny = n.y;
  // A blocked target does not end the drag, so the pointer can still turn towards a free
  // neighbour.
  if (!Grid().InBounds(nx, ny) || TileAt(nx, ny)) return;
  // The array and the tile's indices switch to the new cell at once, while StartMoving gets the
  // target position for the slide. Code that reads the board during the slide therefore sees the
  // tile at its destination.
  tiles[ny][nx] = tiles[y][x];
  tiles[y][x] = {};
  tile->tileIndexX = nx;
  tile->tileIndexY = ny;
  tile->StartMoving(GetTileWorldPos(nx, ny), dir, 1);
  hasMovedTile = true;
  // One drag moves a tile by one cell; the next move needs a new DragStart.
  dragging = false;
}

void LevelEditorController::PlaceSelected() {
  const glm::vec3 p = PointerWorldPos();
  if (!IsOnBoard(p) || !selectedTileIndex) return;
  const auto& palette = tilesMaster();
  if (*selectedTileIndex < 0 || *selectedTileIndex >= static_cast<int>(palette.size()) || !palette[*selectedTileIndex])
    return;
  const glm::ivec2 cell = CellAt(p);  // on the board, so inside the array
  // Destroyed first, since CloneTemplate replaces the reference in the cell and the old object
  // would stay in the scene.
  if (Tile* old = TileAt(cell.x, cell.y)) scene().Destroy(old->gameObject());
  CloneTemplate(*palette[*selectedTileIndex], cell.x, cell.y);
}

void LevelEditorController::DeleteUnderPointer() {
  const glm::vec3 p = PointerWorldPos();
  if (!IsOnBoard(p)) return;
  const glm::ivec2 cell = CellAt(p);
  if (Tile* t = TileAt(cell.x, cell.y)) {
    scene().Destroy(t->gameObject());
    tiles[cell.y][cell.x] = {};
  }
}

// ---- Shuffle and resize ---------------------------------------------------------------------

void LevelEditorController::ShuffleBoard() {
  const int rows = static_cast<int>(tiles.size());
  const int columns = rows > 0 ? static_cast<int>(tiles[0].size()) : 0;
  if (rows == 0 || columns == 0) return;
  // A slide still running would carry its tile back to the cell it left.
  EndSlides();
  const auto local = engine::Engine::Get().clock().LocalNow();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(local.time_since_epoch()).count() % 1000;
  // The remainder takes the sign of the time, so a negative one is shifted into 0 to 999: -250
  // becomes 750.
  shuffleRandom.Seed(static_cast<std::uint64_t>(ms < 0 ? ms + 1000 : ms));
  for (int pass = 0; pass < shufflePasses; ++pass) {
    // A draw that hits a fixed tile is repeated up to the limit, so a board full of fixed tiles
    // cannot hold the loop forever. A pass may end without a swap.
    for (int attempt = 0; attempt < shuffleRedrawLimit; ++attempt) {
      const int r1 = shuffleRandom.Range(0, rows), c1 = shuffleRandom.Range(0, columns);
      const int r2 = shuffleRandom.Range(0, rows), c2 = shuffleRandom.Range(0, columns);
      Tile* a = tiles[r1][c1].get();
      Tile* b = tiles[r2][c2].get();
      if (a == b) break;  // both empty, or one cell drawn twice
      if ((a && a->IsFixed()) || (b && b->IsFixed())) continue;
      std::swap(tiles[r1][c1], tiles[r2][c2]);
      // After the swap a stands in row r2, column c2, and positions and indices take the column
      // first. Either pointer may be null, as a tile can trade places with an empty cell.
      if (a) {
        a->transform().SetPosition(GetTileWorldPos(c2, r2));
        a->tileIndexX = c2;
        a->tileIndexY = r2;
      }
      if (b) {
        b->transform().SetPosition(GetTileWorldPos(c1, r1));
        b->tileIndexX = c1;
        b->tileIndexY = r1;
      }
      break;
    }
  }
}

void LevelEditorController::ResizeGrid(int newRows, int newColumns) {
  newRows = std::clamp(newRows, 1, maxGridSize);
  newColumns = std::clamp(newColumns, 1, maxGridSize);
  EndSlides();
  // Read before DestroyBoard empties the cells, and after the slides have ended.
  const LevelGrid old = BoardToGrid();
  // Everything the author set stays: the mode chosen and the timer typed, saved or not.
  levelInfo.GameMode = currentMode();
  const std::string timerText = inputTextTimerCountDown ? inputTextTimerCountDown->text() : std::string();
  DestroyBoard();
  tiles.clear();
  tileRows(newRows);
  tileColumns(newColumns);
  LevelGrid grid(newRows, newColumns);
  // Keeps the overlap anchored at row 0, column 0. Going from 4 by 4 to 3 rows by 5 columns copies
  // rows 0 to 2 and columns 0 to 3; row 3 is dropped and column 4 keeps the new grid's starting
  // value.
  for (int r = 0; r < std::min(newRows, old.rows()); ++r)
    for (int c = 0; c < std::min(newColumns, old.columns()); ++c) grid.At(r, c) = old.At(r, c);
  LoadLevel(grid);
  RefreshControls();
  // Put back after LoadLevel and RefreshControls, so the typed text stands whatever either of them
  // wrote to the field.
  if (inputTextTimerCountDown) inputTextTimerCountDown->SetText(timerText);
  SetUIStatusText("Grid updated!!!");
}
