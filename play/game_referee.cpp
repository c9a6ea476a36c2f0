// The ball run referee: every frame each rolling ball is handed its next waypoint as it crosses
// into a cell, or crashes when the cell refuses it; toggles turn switches, portals light up.
#include "board/ball.h"
#include "board/tile.h"
#include "board/tile_families.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/particles.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "play/game_controller.h"

// Moves rolling balls from cell to cell. The start methods set balls in motion; UpdateBallRoll
// then gives each one its first waypoint, lets it move, and asks the tile of a newly entered cell
// for the next waypoint and roll direction. The prev tile indices hold the last accepted cell
// between frames, so a changed index marks a crossing. A failed ball goes through BallCrash, which
// also changes the game state, while a hint replay stops a refused ball and plays the next hint.
void GameController::StartRollingBall(float rollSpeed) {
  for (auto& b : balls) {
    if (!b) continue;
    if (b->rate == 0.0f && IsCarTheme()) GlobalSettings::PlaySound(soundStartCar.get());
    b->SetRollSpeed(rollSpeed, false, false);
    b->StartRolling(false);
  }
}

// Does the same for one ball but without the car start sound. An index outside the list or an
// empty slot is ignored.
void GameController::StartRollingSingleBall(float rollSpeed, int ballIndex) {
  if (ballIndex < 0 || ballIndex >= static_cast<int>(balls.size()) || !balls[ballIndex]) return;
  balls[ballIndex]->SetRollSpeed(rollSpeed, false, false);
  balls[ballIndex]->StartRolling(false);
}

// Outside HintPlay the cleared flag makes UpdateBallRoll skip the ball; during a hint replay an
// unfinished ball is still processed.
void GameController::StopRollingBall() {
  for (auto& b : balls) {
    if (!b) continue;
    b->isRolling = false;
    b->StopMovingSound();
  }
}

void GameController::UpdateBallRoll() {
  bool hint = currentGameState == GameState::HintPlay;
  float dt = engine::Engine::Get().time().deltaTime;
  for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
    Ball* ball = balls[i].get();
    if (!ball) continue;
    // A ball at rest waits, unless a hint replay must keep it going; one riding a tile or home is left be.
    if (!ball->isRolling) {
      if (!hint || ball->isReachedFinish) continue;
      engine::LogLine("Booting the ball to keep moving");
    }
    if (ball->ballMovingWithTile || ball->isReachedFinish) continue;

    // The first waypoint, from the tile the ball stands on.
    if (!ball->initialWaypointSet) {
      glm::vec2 c = GetTileIndexFromPosition(ball->GetPosition());
      // Seeding the prev indices with the starting cell keeps the crossing test below from taking
      // that cell for a newly entered one.
      ball->prevBallTileX = static_cast<int>(c.x);
      ball->prevBallTileY = static_cast<int>(c.y);
      if (Tile* a = TileAt(ball->prevBallTileX, ball->prevBallTileY)) {
        ball->SetNextWaypoint(a->GetNextWaypoint(ball->currentRollDirection,
                                                 GetTileWorldPos(ball->prevBallTileX, ball->prevBallTileY), tileWidth,
                                                 tileHeight),
                              a->IsCurvedTile());
        // The order matters: the waypoint above needs the incoming direction, and
        // prevRollDirection must take it before the tile's outgoing direction replaces it.
        ball->prevRollDirection = ball->currentRollDirection;
        ball->currentRollDirection = a->GetNewRollDirection(ball->currentRollDirection, -1);
      }
    }
    // Standing on a finish tile marks the ball and tells the tile.
    if (Tile* prev = TileAt(ball->prevBallTileX, ball->prevBallTileY); prev && prev->IsFinishTile()) {
      // Set before UpdateBall, so this frame's move already sees it. The test uses the last
      // accepted cell, not the ball's live position.
      ball->isOnFinishTile = true;
      prev->FlagHasBallOnFinishTile();
    }
    // Move it; a wrong finish or a dead end crashes it, two balls colliding crash them all.
    ball->UpdateBall();
    if (ball->hasReachedWrongFinish || ball->hasReachedDeadEnd) {
      // The crash has changed the game state, so the remaining balls are not moved this frame.
      BallCrash(i);
      return;
    }
    if (ball->collided) {
      // One collision ends the run for every ball, whether or not it was involved; BallCrash skips
      // empty slots itself.
      for (int k = 0; k < static_cast<int>(balls.size()); ++k) BallCrash(k);
      return;
    }
    // The hint replay's pause before its next step.
    if (curTimeToFreeze > 0.0f) {
      // The countdown is scaled by rate, so a faster ball shortens the pause: at rate 2 and dt
      // 0.02, 0.04 comes off.
      curTimeToFreeze -= dt * ball->rate;
      if (curTimeToFreeze <= 0.0f && currentLevelHint + 1 < static_cast<int>(levelHints.size())) {
        ++currentLevelHint;
        PlayHint(levelHints[currentLevelHint]);
      }
    }
    // Nothing more to referee until the ball crosses into another cell.
    if (ball->ballMovingWithTile) continue;
    glm::vec2 c = GetTileIndexFromPosition(ball->GetPosition());
    ball->currentBallTileX = static_cast<int>(c.x);
    ball->currentBallTileY = static_cast<int>(c.y);
    // Still in the accepted cell: the waypoint and direction it gave stay in force.
    if (ball->currentBallTileX == ball->prevBallTileX && ball->currentBallTileY == ball->prevBallTileY) continue;

    // Into a new cell: the tile takes it, with its next waypoint and the cell's portal, spring, toggle or finish.
    Tile* t = TileAt(ball->currentBallTileX, ball->currentBallTileY);
    if (t && t->CanEnterFromDirection(ball->currentRollDirection, -1)) {
      // The prev indices advance only once the tile has accepted the ball. After a refusal they
      // still name the last good cell, which the hint branch below relies on.
      ball->prevBallTileX = ball->currentBallTileX;
      ball->prevBallTileY = ball->currentBallTileY;
      ball->SetNextWaypoint(t->GetNextWaypoint(ball->currentRollDirection,
                                               GetTileWorldPos(ball->currentBallTileX, ball->currentBallTileY),
                                               tileWidth, tileHeight),
                            t->IsCurvedTile());
      if (hint) {
        engine::LogLine("Start timer");
        if (currentLevelHint + 1 < static_cast<int>(levelHints.size())) curTimeToFreeze = timeToFreeze;
      }
      TileType type = t->Type();
      if (rules::IsPortal(type)) {
        ball->nextTeleportTile = std::static_pointer_cast<Tile>(t->shared_from_this());
        ball->onTeleportTile = true;
      }
      // Both branches are needed: entering a tile without a spring must drop the spring tile left
      // from an earlier cell.
      if (rules::IsSpring(type))
        ball->SetSpringTile(*t);
      else
        ball->ClearSpringTile();
      if (rules::IsToggle(type)) {
        ball->onToggleTile = true;
        // The state cycles through 0 to 3, so 3 becomes (3 + 1) % 4 = 0. The switch tiles
        // themselves are turned by ToggleSwitches, not here.
        currentToggleState = (currentToggleState + 1) % 4;
      }
      if (t->IsFinishTile()) {
        ball->finishTile = true;
        ball->curFinishTile = std::static_pointer_cast<Tile>(t->shared_from_this());
      }
      ball->prevRollDirection = ball->currentRollDirection;
      ball->currentRollDirection = t->GetNewRollDirection(ball->currentRollDirection, -1);
      continue;
    }
    // Off the track: a crash, or in a hint replay the ball waits on the tile it came from.
    if (!hint) {
      // Unlike the failures above, this goes on to the next ball, so several can crash in one
      // frame.
      BallCrash(i);
      continue;
    }
    // In a hint replay, leaving the track means waiting for the next move: the ball is handed to
    // the last tile that accepted it, and the next hint starts at once.
    if (Tile* prev = TileAt(ball->prevBallTileX, ball->prevBallTileY)) prev->AddRidingBall(*ball);
    ball->isRolling = false;
    ball->StopMovingSound();
    if (currentLevelHint + 1 < static_cast<int>(levelHints.size())) {
      ++currentLevelHint;
      PlayHint(levelHints[currentLevelHint]);
    }
  }
}

void GameController::BallCrash(int ballIndex) {
  if (ballIndex < 0 || ballIndex >= static_cast<int>(balls.size()) || !balls[ballIndex]) return;
  Ball& ball = *balls[ballIndex];
  ball.SetHasCrashed(true);
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::Failure);
  GlobalSettings::PlaySound(IsCarTheme() ? soundCarCrash.get() : soundBallCrash.get());
  if (ballIndex < static_cast<int>(ballCrashParticles.size()) && ballCrashParticles[ballIndex]) {
    engine::ParticleSystem& fx = *ballCrashParticles[ballIndex];
    glm::vec3 p = fx.transform().position();
    glm::vec3 b = ball.GetPosition();
    // Only x and y follow the ball; the effect keeps its own z and so its depth in the scene.
    fx.transform().SetPosition({b.x, b.y, p.z});
    fx.Play();
    fx.Emit(40);
  }
  ball.gameObject().SetActive(false);
  // May be reached several times in a frame; the crash handling for the attempt guards itself
  // against repeats.
  SetGameState(GameState::BallCrash);
}

void GameController::ToggleSwitches() {
  GlobalSettings::PlaySound(soundMechanicalSwitch.get());
  for (int r = 0; r < tileRows; ++r)
    for (int c = 0; c < tileColumns; ++c) {
      Tile* t = TileAt(c, r);
      if (!t || !rules::IsSwitch(t->Type())) continue;
      auto* sw = dynamic_cast<SwitchTileFamily*>(t);
      if (!sw) continue;
      sw->currentSwitchState = (sw->currentSwitchState + 1) % 4;
      sw->StartSwitching();
      // Only a run with two or more balls checks for a ball standing on the turning switch; with a
      // single ball nothing crashes here.
      if (balls.size() < 2) continue;
      // Tile and ball positions go through the same conversion, so the comparison is between
      // cells, not exact positions.
      glm::vec2 at = GetTileIndexFromPosition(t->transform().position());
      for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        if (!balls[i]) continue;
        glm::vec2 bc = GetTileIndexFromPosition(balls[i]->GetPosition());
        if (bc == at) BallCrash(i);
      }
    }
}

// The two gems are lit with opposite flags, false for the first and true for the second. If either
// cell has no tile, nothing lights and no sound plays.
void GameController::TurnOnPyramidLights(int x1, int y1, int x2, int y2) {
  Tile* a = TileAt(x1, y1);
  Tile* b = TileAt(x2, y2);
  if (!a || !b) return;
  if (auto* pa = dynamic_cast<PortalTileFamily*>(a)) pa->LightUpPortalGem(false);
  if (auto* pb = dynamic_cast<PortalTileFamily*>(b)) pb->LightUpPortalGem(true);
  GlobalSettings::PlaySound(soundLaserSound.get());
}
