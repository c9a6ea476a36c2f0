// Board building: the level's grid as tiles and balls, the heads-up display, the camera framing
// and the cell/world geometry every other part of the play scene uses.
#include <cmath>

#include "board/ball.h"
#include "board/tile.h"
#include "board/tile_families.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_manager.h"
#include "levels/level_pack_manager.h"
#include "levels/saved_levels.h"
#include "levels/text_format.h"
#include "localisation/game_language.h"
#include "play/game_camera.h"
#include "play/game_controller.h"
#include "play/game_ui.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"

namespace {

const char* ThemeName(GameTheme t) {
  switch (t) {
    case GameTheme::Normal: return "Normal";
    case GameTheme::Car: return "Car";
    case GameTheme::Ice: return "Ice";
    case GameTheme::Temple: return "Temple";
    case GameTheme::Multi: return "Multi";
    default: return "None";
  }
}

// World width of what the reference tile draws: the cell size.
float RenderedWidth(const Tile& tile) {
  // The widest single renderer wins; widths are not added up and gaps between parts are not
  // counted. A tile with no renderers yields 0.
  float width = 0.0f;
  for (auto* r : tile.gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    glm::vec3 mn, mx;
    r->WorldBounds(mn, mx);
    width = std::max(width, mx.x - mn.x);
  }
  return width;
}

}  // namespace

// Built afresh from the current fields on each call, so the cell and world helpers below give
// right answers only once SetupBoard has set the origin, the cell size and the row and column
// counts.
GridGeometry GameController::Grid() const {
  return GridGeometry{tileMasterStartPos, tileWidth, tileHeight, tileColumns, tileRows};
}

glm::vec3 GameController::GetTileWorldPos(int tileX, int tileY) const { return Grid().CellCentre(tileX, tileY); }

glm::vec2 GameController::GetTileIndexFromPosition(const glm::vec3& p) const { return glm::vec2(Grid().CellAt(p)); }

bool GameController::TileIndexOutOfBounds(int x, int y) const { return !Grid().InBounds(x, y); }

// Arguments come column first while storage is row first: TileAt(2, 0) reads tiles[0][2]. Null
// means either off the board or a cell that got no tile, so callers must check the result.
Tile* GameController::TileAt(int x, int y) const {
  if (TileIndexOutOfBounds(x, y)) return nullptr;
  return tiles[y][x].get();
}

// Picks the list for the current theme, with Normal and unlisted themes using the normal one, and
// returns its first template of that type. Null leaves the cell empty in SetupBoard.
Tile* GameController::GetTileTemplateByType(TileType type) const {
  const std::vector<engine::Ref<Tile>>* set = &tilesNormalTemplates;
  switch (GameSaveState::Instance().CurrentGameTheme()) {
    case GameTheme::Car: set = &tileCarTemplates; break;
    case GameTheme::Ice: set = &tileIceTemplates; break;
    case GameTheme::Temple: set = &tileTempleTemplates; break;
    case GameTheme::Multi: set = &tileMultiTemplates; break;
    default: break;
  }
  if (type == TileType::None) return nullptr;
  for (const auto& t : *set)
    if (t && t->Type() == type) return t.get();
  return nullptr;
}

// A test play from the level editor plays the board the editor saved, with the way back shown.
void GameController::PlayEditorsSavedLevel(GameTheme theme, int pack, int number) {
  // Runs after the packaged level is loaded, so a failed read leaves a playable board. A good read
  // replaces grid, info and hints together, which keeps the hints matched to their grid; the
  // catalogue entry and the pack stay as they were.
  SavedLevelRead saved = ReadSavedLevel(theme, pack, number);
  if (saved.level) {
    levelData = std::move(saved.level->grid);
    levelInfo = saved.level->info;
    levelHints = std::move(saved.level->hints);
  } else if (!saved.problem.empty()) {
    engine::LogLine("Saved level not read, playing the packaged one: " + saved.problem);
  }
  if (gameUI && gameUI->buttonLevelEditor) gameUI->buttonLevelEditor->gameObject().SetActive(true);
}

void GameController::InitStars() {
  int stars = level ? level->Stars() : 0;
  // Counts outside 1 to 3 are treated as no stars. With 2, the first two lit stars and the third
  // unlit one show, so each position displays one of its pair.
  if (stars < 1 || stars > 3) stars = 0;
  const engine::Ref<engine::GameObject>* lit[] = {&star1, &star2, &star3};
  const engine::Ref<engine::GameObject>* unlit[] = {&starInactive1, &starInactive2, &starInactive3};
  for (int i = 0; i < 3; ++i) {
    if (*lit[i]) (*lit[i])->SetActive(i < stars);
    if (*unlit[i]) (*unlit[i])->SetActive(i >= stars);
  }
}

// The order matters here: level data first, then board size and cell size, then camera and frame,
// then tiles with their balls, and last the crash effects and hint check, which need the finished
// ball list.
void GameController::SetupBoard() {
  GameSaveState& save = GameSaveState::Instance();
  GameTheme theme = save.CurrentGameTheme();
  int pack = save.currentLevelPack();
  int number = save.currentGameLevel();
  LevelPackManager& catalogue = LevelPackManager::Instance();

  // The level: grid, info, catalogue entry, hint script and pack (an editor test play reads the saved one).
  levelData = LevelManager::GetLevel(theme, pack, number);
  levelInfo = LevelManager::GetLevelInfo(theme, pack, number);
  level = catalogue.GetLevel(theme, pack, number);
  levelHints = LevelManager::GetLevelHints(theme, pack, number);
  levelPack = catalogue.GetLevelPack(theme, pack);
  if (GlobalSettings::LoadingFromLevelEditor) PlayEditorsSavedLevel(theme, pack, number);
  // Checked after the editor's level had its chance to supply a grid. Returning here leaves the
  // tiles, balls and camera untouched, since everything below reads levelData.
  if (!levelData) {
    // Without a grid there is no board to play: say so and go back to the menu.
    engine::LogLine(FormatInts("Level {0}/{1}/{2} has no grid; returning to the menu",
                               {static_cast<int>(theme), pack, number}));
    SetText(levelNumberText, GameLanguage::LocalizedText("Level not found"));
    save.SetBackToLevelSelect();
    GlobalSettings::RedirectToScene("SceneMenu", true);
    return;
  }

  // Heads-up display.
  SetText(levelNumberText, std::to_string(number));
  SetText(packTitleText, levelPack ? GameLanguage::LocalizedText(levelPack->PackTitle) : "");
  SetText(moveCounterText, "0");
  SetHintCounterTexts(save.GetCurrentHints());
  InitStars();
  SetText(targetMovesText, FormatText(GameLanguage::LocalizedText("Target: {0}"), {std::to_string(levelInfo.MinMoves)}));
  // A level without a catalogue entry shows "0"; a known level whose best is below 1 shows "-".
  std::string best = !level ? "0" : level->BestMoves() < 1 ? "-" : std::to_string(level->BestMoves());
  SetText(bestMovesText, FormatText(GameLanguage::LocalizedText("Best: {0}"), {best}));

  // Fast forward only for timer levels; the board's size.
  if (!IsTimerLevel() && gameUI) gameUI->DisableFastForwardButton();
  engine::LogLine(std::string("Now gametype: ") + ThemeName(theme));
  tileRows = levelData->rows();
  tileColumns = levelData->columns();

  // The reference tile fixes the cell size and the grid origin; the camera and frame fit the board.
  if (tileMaster) {
    // Cells are square: one measured width serves as both width and height. It is taken while the
    // reference tile is still active, before it is put away at the end.
    tileWidth = tileHeight = RenderedWidth(*tileMaster);
    tileMasterStartPos = tileMaster->transform().position();
  }
  // SetupCamera and ScaleTileBox both shift scene objects from where they stand, so calling them
  // again on the same objects would add the offsets a second time.
  SetupCamera(tileColumns, tileRows);
  ScaleTileBox(tileColumns, tileRows);

  // The tiles in reading order, with portal partners and a ball on every start tile.
  tiles.assign(tileRows, std::vector<engine::Ref<Tile>>(tileColumns));
  balls.clear();
  if (ballCarTemplate) ballCarTemplate->gameObject().SetActive(true);
  // One pairer serves the whole board, so the two ends of a portal may lie in different rows.
  rules::PortalPairer pairer;
  engine::Transform* parent = tileMaster ? tileMaster->transform().parent() : nullptr;
  for (int r = 0; r < tileRows; ++r)
    for (int c = 0; c < tileColumns; ++c) {
      Tile* proto = GetTileTemplateByType(static_cast<TileType>(levelData->At(r, c)));
      if (!proto) continue;
      Tile& tile = scene().Instantiate(*proto, parent);
      if (!tile.gameObject().activeSelf()) tile.gameObject().SetActive(true);
      if (tileMaster) tile.transform().localScale = tileMaster->transform().localScale;
      tile.transform().SetPosition(GetTileWorldPos(c, r));
      tile.tileIndexX = c;
      tile.tileIndexY = r;
      // Stored before the pairing step, because the partner's link is copied from this slot.
      tiles[r][c] = std::static_pointer_cast<Tile>(tile.shared_from_this());
      // When a partner cell comes back, the link is set on both tiles, so either end can reach the
      // other.
      if (auto partner = pairer.Place({c, r}, tile.Type())) {
        Tile* other = TileAt(partner->x, partner->y);
        if (other) {
          other->connectedTile = tiles[r][c];
          tile.connectedTile = tiles[partner->y][partner->x];
        }
      }
      // Comes after the tile has its scale and position, as CreateBall sizes the tap box and
      // places the ball from them.
      if (tile.IsStartTile()) CreateBall(tile);
    }

  // One crash effect per ball.
  ballCrashParticles.clear();
  for (std::size_t i = 0; i < balls.size() && ballCrashParticle; ++i) {
    engine::ParticleSystem* effect = ballCrashParticle.get();
    // The first ball uses the scene's own effect and the others get copies, so three balls need
    // two copies. Effect i therefore belongs to balls[i], and the list stays empty when the scene
    // has no effect.
    if (i > 0)
      effect = &scene().Instantiate(*ballCrashParticle, ballCrashParticle->transform().position(),
                                    ballCrashParticle->transform().rotation());
    if (theme == GameTheme::Car) {
      glm::vec4 colour = GlobalSettings::GetCarColor(balls[i]->colorType).ToVec4();
      effect->startColor = colour;
      if (auto* r = effect->GetComponent<engine::Renderer>(); r && !r->sharedMaterials.empty())
        r->material().color = colour;
    }
    ballCrashParticles.push_back(std::static_pointer_cast<engine::ParticleSystem>(effect->shared_from_this()));
  }

  // The templates put away; several balls roll quieter.
  if (ballCarTemplate) ballCarTemplate->gameObject().SetActive(false);
  if (tileMaster) tileMaster->gameObject().SetActive(false);
  if (balls.size() >= 2)
    for (auto& b : balls) b->ChangeRollVolume(0.7f);

  // Needs the final ball count and board size, so it cannot run where the hints are loaded.
  ValidateHints();
  engine::LogLine("Board origin " + std::to_string(tileMasterStartPos.x) + " " + std::to_string(tileMasterStartPos.y) +
                  " " + std::to_string(tileMasterStartPos.z) + " tile " + std::to_string(tileWidth) + " columns " +
                  std::to_string(tileColumns) + " rows " + std::to_string(tileRows));
}

// Called once per start tile in reading order, which fixes the ball indices that hint steps refer
// to.
void GameController::CreateBall(Tile& startTile) {
  GameTheme theme = GameSaveState::Instance().CurrentGameTheme();
  startTiles.push_back(std::static_pointer_cast<engine::Transform>(startTile.transform().shared_from_this()));
  // A tap on a start tile starts a timer level at once: the tap test needs a box to hit, covering
  // the cell and standing a little proud of the tile so the ball on it does not hide it.
  if (!startTile.GetComponent<engine::Collider>()) {
    auto* box = startTile.gameObject().AddComponent<engine::BoxCollider>();
    const glm::vec3 s = startTile.transform().lossyScale();
    const float w = tileWidth > 0.0f ? tileWidth : RenderedWidth(startTile);
    // The box size is in the tile's own units, so dividing by the world scale cancels that scale:
    // a cell 2 wide on a tile scaled 0.5 gets size 4, which is 2 in the world. The lower limit
    // avoids dividing by zero.
    box->size = {w / std::max(s.x, 1e-4f), w / std::max(s.y, 1e-4f), 2.0f / std::max(s.z, 1e-4f)};
  }
  Ball* ball = nullptr;
  RollDirection dir = startTile.StartDirection();
  if (theme == GameTheme::Car && ballCarTemplate) {
    ball = &scene().Instantiate(*ballCarTemplate);
    float angle = dir == RollDirection::North ? 90.0f : dir == RollDirection::South ? -90.0f
                : dir == RollDirection::East  ? 0.0f  : dir == RollDirection::West  ? 180.0f : 0.0f;
    // A direction outside these four keeps the template's rotation. East counts as a turn of 0
    // degrees, so the car template is taken to face east.
    bool turns = dir == RollDirection::North || dir == RollDirection::South || dir == RollDirection::East ||
                 dir == RollDirection::West;
    if (turns)
      ball->transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)) * ball->transform().rotation());
    ball->SetColorType(startTile.GetTileColor());
    ball->SetColor(startTile.GetTileColor());
  } else if (ballTemplate) {
    ball = &scene().Instantiate(*ballTemplate);
    if (theme == GameTheme::Multi) ball->SetTransformColor(ball->GumballColor);
  }
  // Without a template for the theme the start tile is still recorded, but no ball joins the list.
  if (!ball) return;
  ball->gameObject().SetActive(true);
  ball->gameController = BoardHostRef(this);
  glm::vec3 p = startTile.transform().position();
  // Depth comes from the grid origin, not from the tile, so the balls share one plane; cars sit
  // 0.12 further along z and are moved one world unit in their starting direction below.
  p.z = tileMasterStartPos.z + (theme == GameTheme::Car ? 0.12f : 0.0f);
  if (theme == GameTheme::Car) {
    switch (dir) {
      case RollDirection::North: p.y += 1.0f; break;
      case RollDirection::South: p.y -= 1.0f; break;
      case RollDirection::East: p.x += 1.0f; break;
      case RollDirection::West: p.x -= 1.0f; break;
      default: break;
    }
  }
  ball->transform().SetPosition(p);
  ball->prevRollDirection = ball->currentRollDirection;
  // The start tile itself supplies the first direction, asked with no incoming direction. The old
  // value is saved on the line before, as this one overwrites it.
  ball->currentRollDirection = startTile.GetNewRollDirection(RollDirection::None, -1);
  balls.push_back(std::static_pointer_cast<Ball>(ball->shared_from_this()));
}

void GameController::ValidateHints() {
  // Steps must name an existing ball and cells on the board; anything else is dropped.
  std::vector<HintAction> kept;
  for (std::size_t i = 0; i < levelHints.size(); ++i) {
    const HintAction& h = levelHints[i];
    // Roll steps are judged by ball index alone: with two balls, only 0 and 1 pass. Other steps
    // need both their from and to cells on the board.
    bool ok = h.type == HintAction::HintType::Roll
                  ? h.ballIndex >= 0 && h.ballIndex < static_cast<int>(balls.size())
                  : !TileIndexOutOfBounds(h.fromX, h.fromY) && !TileIndexOutOfBounds(h.toX, h.toY);
    if (ok)
      kept.push_back(h);
    else
      engine::LogLine("Hint step " + std::to_string(i + 1) + " names a ball or cell the level does not have; dropped");
  }
  // Later steps close up over dropped ones and keep their order. The logged step numbers count
  // from 1 in the list before dropping.
  levelHints = std::move(kept);
}

void GameController::SetupCamera(int numColumns, int numRows) {
  float a = tileMaster ? RenderedWidth(*tileMaster) : tileWidth;
  // The scene is laid out for a 4 by 4 board, so these are the extra columns and rows. Zero or
  // negative values leave the background and the camera's distance and height alone.
  int dc = numColumns - 4, dr = numRows - 4;
  if (langaugeUI) langaugeUI->SetScaleLevel(1);
  if (settingsUI) settingsUI->SetScaleLevel(1);
  if (inGameBackground) {
    glm::vec3 p = inGameBackground->localPosition;
    // Half the board's width less half a cell is the middle of a row whose first cell centre is at
    // 0: six columns of width 1 give 2.5, and 0.7 is added on top.
    if (dc > 0) p.x = (numColumns * a / 2.0f) - (a / 2.0f) + 0.7f;
    if (dr > 0) p.y = p.y + dr * (a / -1.7f);
    inGameBackground->localPosition = p;
  }
  inGameBgScalePercent = 1.0f;
  if (dc > 0 || dr > 0) {
    // The larger excess decides, and both axes grow alike: a board of 6 columns and 5 rows gives 1
    // + 0.24 * 2 = 1.48.
    inGameBgScalePercent = 1.0f + 0.24f * static_cast<float>(std::max(dc, dr));
    if (inGameBackground) {
      inGameBackground->localScale.x *= inGameBgScalePercent;
      inGameBackground->localScale.y *= inGameBgScalePercent;
    }
  }
  if (mainCamera && mainCamera->cameraReferenceEnd) {
    engine::Transform& end = *mainCamera->cameraReferenceEnd;
    glm::vec3 p = end.position();
    // The step is a share of the camera's own z, so it moves away from 0 whatever the sign: from
    // -8.1, two extra cells add 2 * -2 and end at -12.1. Height grows the same way, but with extra
    // rows only.
    if (dc > 0 || dr > 0) p.z = p.z + std::max(dc, dr) * (p.z / 4.05f);
    if (dr > 0) p.y = p.y + dr * (p.y / 2.85f);
    // Centring applies to every board size, unlike the two steps above.
    p.x = (numColumns * a / 2.0f) - (a / 2.0f);
    end.SetPosition(p);
  }
  if (endGameUIPositionReference && tileBox) {
    // Only x and y follow the tile box; the result card's reference point keeps its own depth.
    glm::vec3 p = tileBox->position();
    endGameUIPositionReference->SetPosition({p.x, p.y, endGameUIPositionReference->position().z});
  }
  // Started last, once the end point of the move has been adjusted to the board.
  if (mainCamera) mainCamera->StartMoving();
}

void GameController::ScaleTileBox(int numColumns, int numRows) {
  if (!tileBox) return;
  float a = tileMaster ? RenderedWidth(*tileMaster) : tileWidth;
  // Rows go to the box's local z, not y, so its y scale keeps the scene's value. Four cells give
  // about 0.955.
  tileBox->localScale = {numColumns * 0.23868373f, tileBox->localScale.y, numRows * 0.23868373f};
  glm::vec3 p = tileBox->localPosition;
  // Half a cell per column of difference keeps the first column's edge in place: with cells 1
  // wide, six columns shift the box by +1 and three by -0.5. Rows do the same downwards, so
  // smaller boards are corrected too.
  if (numColumns != 4) p.x += (numColumns - 4) * a / 2.0f;
  if (numRows != 4) p.y -= (numRows - 4) * a / 2.0f;
  tileBox->localPosition = p;
}
