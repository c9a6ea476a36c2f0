// Tile drags and moves, the tile sounds, and the clear-run check over the scene's tiles.
#include <cmath>

#include "board/ball.h"
#include "board/tile.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"

namespace {

// The controller's tiles as the board rules read them.
class SceneBoard {
 public:
  // Keeps only a reference, so it reads the tiles as they are at the moment of each query and must
  // not outlive the controller. The methods here build one for a single rules call.
  explicit SceneBoard(const GameController& gc) : gc_(gc) {}
  int columns() const { return gc_.tileColumns; }
  int rows() const { return gc_.tileRows; }
  const Tile* At(rules::Cell c) const { return gc_.TileAt(c.x, c.y); }
  bool HasTile(rules::Cell c) const { return At(c) != nullptr; }
  // Empty cells get neutral answers (None, not movable, Normal colour), so the rules can ask about
  // a cell without testing for a tile first.
  TileType TypeAt(rules::Cell c) const { return At(c) ? At(c)->Type() : TileType::None; }
  bool MovableAt(rules::Cell c) const { return At(c) && At(c)->IsMovable(); }
  ColorTileType ColorAt(rules::Cell c) const { return At(c) ? At(c)->GetTileColor() : ColorTileType::Normal; }
  bool BallOnFinishAt(rules::Cell c) const { return At(c) && At(c)->HasBallOnFinishTile(); }
  std::optional<rules::Cell> PartnerOf(rules::Cell c) const {
    const Tile* t = At(c);
    if (!t || !t->connectedTile) return std::nullopt;
    return rules::Cell{t->connectedTile->tileIndexX, t->connectedTile->tileIndexY};
  }

 private:
  const GameController& gc_;
};

}  // namespace

// The depth is the camera's distance to the plane z = 0: a camera at z -10 gives 10. Without a
// camera the result is the origin, which callers can't tell from a real click there.
glm::vec3 GameController::WorldClickPos() const {
  engine::Camera* cam = mainCamera ? mainCamera->gameCamera.get() : nullptr;
  if (!cam) return glm::vec3(0.0f);
  glm::vec2 p = engine::Engine::Get().input().mousePosition();
  float depth = -mainCamera->transform().position().z;
  return cam->ScreenToWorldPoint({p.x, p.y, depth});
}

bool GameController::ClickPositionOnGameBoard(const glm::vec3& p) const { return Grid().Contains(p); }

// Records where the drag began, both as a point and as a cell. Whether a tile lies there is left
// to DragMove, because the answer can depend on the drag's direction.
void GameController::StartDrag() {
  // No drags while the tutorial card is up.
  if (gameDialog && gameDialog->isShowing) return;
  glm::vec3 p = WorldClickPos();
  if (!ClickPositionOnGameBoard(p)) return;
  dragging = true;
  startDragPos = p;
  glm::vec2 cell = GetTileIndexFromPosition(p);
  startDragTileX = static_cast<int>(cell.x);
  startDragTileY = static_cast<int>(cell.y);
}

MoveDirection GameController::GetDragDirection(const glm::vec3& s, const glm::vec3& e) const {
  return DragDirection(s, e);
}

void GameController::GetNewTileIndex(int x, int y, MoveDirection d, int& nx, int& ny) const {
  rules::Cell n = rules::Neighbour(rules::Cell{x, y}, d);
  nx = n.x;
  ny = n.y;
}

// x and y are in-out. If the touched cell is empty, the cell behind the drag is tried, so a press
// just ahead of a tile still picks it up. They are overwritten even when that cell has no tile
// either.
bool GameController::TileExistsAtIndex(int& x, int& y, MoveDirection d) const {
  if (TileIndexOutOfBounds(x, y)) return false;
  if (TileAt(x, y)) return true;
  glm::vec2 cell = GetTileIndexFromPosition(PointBehindDrag(startDragPos, d));
  x = static_cast<int>(cell.x);
  y = static_cast<int>(cell.y);
  return !TileIndexOutOfBounds(x, y) && TileAt(x, y);
}

bool GameController::CanMoveTileInDirection(int x, int y, MoveDirection d, bool mock) const {
  return rules::CanMoveTileInDirection(SceneBoard(*this), rules::Cell{x, y}, d, mock);
}

// One drag makes at most one move, as a successful move ends it. A refused one leaves the drag
// alive, so the player can still change direction without pressing again.
void GameController::DragMove() {
  if (!dragging || handPointingAtHintButton) return;
  if (gameDialog && gameDialog->isShowing) return;
  glm::vec3 now = WorldClickPos();
  if (glm::distance(startDragPos, now) < dragMoveThreshold) return;
  MoveDirection d = GetDragDirection(startDragPos, now);
  // This has to precede the check below, since it may shift the start cell onto the tile that is
  // really meant.
  if (!TileExistsAtIndex(startDragTileX, startDragTileY, d)) return;
  if (!CanMoveTileInDirection(startDragTileX, startDragTileY, d, false)) return;
  if (currentGameState != GameState::HintPlay) {
    MoveTile(startDragTileX, startDragTileY, d);
    dragging = false;
    return;
  }
  // From here on a replay is running, and only the move that the current step shows is let
  // through.
  if (currentLevelHint < 0 || currentLevelHint >= static_cast<int>(levelHints.size())) return;
  const HintAction& s = levelHints[currentLevelHint];
  if (s.type != HintAction::HintType::Move) return;  // only a shown move is taken
  int x = startDragTileX, y = startDragTileY;
  if (x != s.fromX || y != s.fromY) return;
  bool matches;
  if (!IsIceTheme()) {
    // Here a tile moves to the adjacent cell, so that cell must be exactly the step's target.
    int nx, ny;
    GetNewTileIndex(x, y, d, nx, ny);
    matches = nx == s.toX && ny == s.toY;
  } else {
    // An ice tile may slide several cells, so the neighbour test won't do: the target need only
    // lie on the same line, in the drag's direction. Dragging North from (2, 4) matches a target
    // of (2, 1), as y falls towards North.
    switch (d) {
      case MoveDirection::North: matches = x == s.toX && y > s.toY; break;
      case MoveDirection::South: matches = x == s.toX && y < s.toY; break;
      case MoveDirection::East: matches = y == s.toY && x < s.toX; break;
      case MoveDirection::West: matches = y == s.toY && x > s.toX; break;
      default: matches = false;
    }
  }
  if (!matches) return;
  MoveTile(x, y, d);
  dragging = false;
  // The script moves on only after the tile has been moved. The last step has no successor and
  // ends the replay instead.
  if (currentLevelHint + 1 < static_cast<int>(levelHints.size())) {
    ++currentLevelHint;
    PlayHint(levelHints[currentLevelHint]);
    return;
  }
  EndHintReplayAfterLastMove();
}

void GameController::EndHintReplayAfterLastMove() {
  // The script ended with a move: the hand goes and the balls roll, so the replay ends as the
  // level does instead of waiting for a step that does not exist.
  if (hintHand) hintHand->SetActive(false);
  handSweep_.Stop();
  // Several balls on a timer level always take the ordinary roll, even if each has a clear run; a
  // single ball, or a level without a timer, may roll home automatically.
  if (AllBallsHaveClearRunToFinish() && (balls.size() < 2 || !IsTimerLevel()))
    SetGameState(GameState::AutoRollToFinish);
  else
    StartRollingBall(GameSetting::RollSpeedFast);
}

// Expects a tile at (x, y) and a move that CanMoveTileInDirection has allowed; neither is checked
// again. The array is indexed row first, so y comes before x.
void GameController::MoveTile(int x, int y, MoveDirection d) {
  int cells = 0;
  // The target is worked out before the array changes, because SceneBoard reads it live. The call
  // also fills cells with the length of the slide.
  rules::Cell to = rules::SlideTarget(SceneBoard(*this), rules::Cell{x, y}, d, IsIceTheme(), cells);
  engine::Ref<Tile> tile = tiles[y][x];
  // The target must differ from the start cell: clearing the old slot comes second and would
  // otherwise remove the tile from the board.
  tiles[to.y][to.x] = tile;
  tiles[y][x] = engine::Ref<Tile>();
  tile->StartMoving(GetTileWorldPos(to.x, to.y), d, cells);
  for (auto& ball : balls) {
    if (!ball || ball->currentBallTileX != x || ball->currentBallTileY != y) continue;
    tile->AddRidingBall(*ball);
    tile->gameController = BoardHostRef(this);
    ball->ballMovingWithTile = true;
    // Previous and current cell both jump to the target. After the ride UpdateBallRoll therefore
    // sees no crossing and doesn't treat the ball as entering the tile it already stands on.
    ball->prevBallTileX = ball->currentBallTileX = to.x;
    ball->prevBallTileY = ball->currentBallTileY = to.y;
  }
  IncrementMoves();
}

// A drag counts as one move however many cells the tile slides.
void GameController::IncrementMoves() {
  ++movesCounter;
  SetText(moveCounterText, std::to_string(movesCounter));
}

void GameController::PlayTileSlidingSound() {
  // A sound already playing is left to run, so repeated calls don't restart it.
  if (tileSlidingSound && !tileSlidingSound->isPlaying()) GlobalSettings::PlaySound(tileSlidingSound.get());
}

void GameController::StopTileSlidingSound() {
  if (tileSlidingSound) tileSlidingSound->Stop();
}

void GameController::PlayTileImpactSound(glm::vec3, MoveDirection) { GlobalSettings::PlaySound(soundTileShift.get()); }

// Empty slots are skipped, so a board without balls answers true.
bool GameController::AllBallsHaveClearRunToFinish() const {
  for (const auto& b : balls)
    if (b && !BallHasClearRunToFinish(*b)) return false;
  return true;
}

bool GameController::BallHasClearRunToFinish(const Ball& ball) const {
  if (ball.isReachedFinish) return true;
  // At most one entry per other ball; no other allocation.
  std::array<rules::Cell, 16> obstacles{};
  std::size_t n = 0;
  if (balls.size() >= 2)
    for (const auto& other : balls) {
      // The ball itself is left out by address, as it would otherwise block its own path. Beyond
      // 16 obstacles, further balls are ignored.
      if (!other || other.get() == &ball || n == obstacles.size()) continue;
      // Cells come from the balls' actual positions, not their stored indexes. Balls that have
      // already finished count as obstacles too.
      glm::vec2 c = GetTileIndexFromPosition(other->GetPosition());
      obstacles[n++] = rules::Cell{static_cast<int>(c.x), static_cast<int>(c.y)};
    }
  glm::vec2 at = GetTileIndexFromPosition(ball.GetPosition());
  // The span covers just the n filled entries, so a lone ball passes an empty list. It points into
  // the local array and is valid only during this call.
  return rules::BallHasClearRunToFinish(SceneBoard(*this), rules::Cell{static_cast<int>(at.x), static_cast<int>(at.y)},
                                        ball.currentRollDirection, ball.colorType, false,
                                        std::span<const rules::Cell>(obstacles.data(), n), currentToggleState,
                                        static_cast<int>(balls.size()));
}
