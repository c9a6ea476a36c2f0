// Timer levels: the start countdown, fast forward while the button is held, and the cars' skid
// marks laid from a fixed pool.
#include <cmath>

#include "board/ball.h"
#include "board/tile.h"
#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "levels/level.h"
#include "play/game_controller.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "play/ui_helpers.h"

namespace {

// The farthest a wheel can skid in one frame of a fast start; anything longer is a jump.
constexpr float kLongestSkid = 1.0f;

bool CardShowing(const engine::Ref<GameDialog>& d) { return d && d->isShowing; }

// Offset from a ball to its digit, chosen by the direction the ball will roll in; cars get a
// larger distance than balls. A car at (4, 2, 0) set to roll East gets its digit at (1.4, 2, -1).
glm::vec3 DigitOffset(RollDirection d, bool car) {
  switch (d) {
    case RollDirection::North: return {0, car ? -2.6f : -1.76f, -1};
    case RollDirection::South: return {0, car ? 2.6f : 1.52f, -1};
    case RollDirection::East: return {car ? -2.6f : -1.68f, 0, -1};
    case RollDirection::West: return {car ? 2.6f : 1.68f, 0, -1};
    default: return {0, 0, -1};
  }
}

}  // namespace

// The first call reads the timer and sizes the list; later calls just fill slots that have no
// digit yet. A ball missing on one call therefore gets its digit on a later one, showing the
// seconds left at that time.
void GameController::PositionCountDownText() {
  if (!countDownTextMaster) return;
  countDownTextMaster->gameObject().SetActive(true);
  if (!countDownTextsCreated) {
    countDownTextsCreated = true;
    previousStartCountDownSec = levelInfo.TimerCountDown();
    startCountDownCurrentSecs = static_cast<float>(levelInfo.TimerCountDown());
    startCountDownTexts.assign(balls.size(), engine::Ref<engine::SdfText>());
  }
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (startCountDownTexts[i] || !balls[i]) continue;
    engine::SdfText& digit = scene().Instantiate(*countDownTextMaster);
    digit.transform().SetPosition(balls[i]->GetPosition() + DigitOffset(balls[i]->currentRollDirection, IsCarTheme()));
    digit.text = std::to_string(engine::TruncateToInt(startCountDownCurrentSecs));
    startCountDownTexts[i] = std::static_pointer_cast<engine::SdfText>(digit.shared_from_this());
  }
  countDownTextMaster->gameObject().SetActive(false);
}

// With a timer of 3, the first frame leaves about 2.98, so the digit turns to 2 with a beep at
// once. 1 and 0 follow, each with a beep, and the start comes about a second after the 0 appears,
// when the time drops below zero.
void GameController::UpdatePlayRollBallCountdown() {
  if (startCountDownCurrentSecs < 0.0f || CardShowing(gameDialog) || goObjectAnimating) return;
  startCountDownCurrentSecs -= engine::Engine::Get().time().deltaTime;
  // A long frame can carry the time from 0.2 to -1.3; clamped, the digit shows 0 instead of a
  // negative number.
  int whole = std::max(0, engine::TruncateToInt(startCountDownCurrentSecs));
  for (auto& t : startCountDownTexts)
    if (t) t->text = std::to_string(whole);
  if (whole != previousStartCountDownSec) {
    previousStartCountDownSec = whole;
    GlobalSettings::PlaySound(soundCountdownBeep.get());
  }
  if (startCountDownCurrentSecs < 0.0f) {
    GlobalSettings::PlaySound(soundStartBeep.get());
    SetGameState(GameState::PlayRollBall);
  }
}

void GameController::CheckStartTileInput() {
  if (!engine::Engine::Get().input().GetMouseButtonDown() || CardShowing(gameDialog) || goObjectAnimating) return;
  engine::Camera* cam = engine::Camera::main();
  for (auto& t : startTiles) {
    if (!t || !UIHelpers::CheckInputHit(cam, t.get())) continue;
    // Set to zero so that a later press of fast forward, which tests for time left, does not run
    // out the countdown and enter PlayRollBall a second time.
    startCountDownCurrentSecs = 0.0f;
    GlobalSettings::PlaySound(soundStartBeep.get());
    SetGameState(GameState::PlayRollBall);
    return;
  }
}

// The digits are switched off, not dropped: their slots stay filled, so PositionCountDownText will
// neither clone nor reactivate them.
void GameController::HideCountDownText() {
  for (auto& t : startCountDownTexts)
    if (t) t->gameObject().SetActive(false);
}

void GameController::HandleFastForwardActivated() {
  // A hint replay keeps its own pace.
  if (!IsTimerLevel() || goObjectAnimating || currentGameState == GameState::HintPlay) return;
  lastTimeFastFwdPressed = engine::Engine::Get().time().time;
  fastForwardPressed = true;
  GlobalSettings::PlaySound(soundClick.get());
  // Zero alone does not end the countdown, so its update is run here: unless a card is up, it
  // takes off this frame's time, falls below zero and enters PlayRollBall before the loop below
  // speeds up the balls.
  if (startCountDownCurrentSecs > 0.0f) {
    startCountDownCurrentSecs = 0.0f;
    UpdatePlayRollBallCountdown();
  }
  bool car = level && level->GameTheme == GameTheme::Car;
  for (auto& b : balls) {
    if (!b) continue;
    // The state change above may already have set balls rolling, so just those still waiting are
    // started; a ball that has reached the finish is not restarted.
    if (!b->isReachedFinish && !b->isRolling) b->StartRolling(false);
    if (car) DropBurnout();
    b->SetRollSpeed(GameSetting::RollSpeedFast, false, true);
  }
}

void GameController::HandleFastForwardDeactivated() {
  if (currentGameState == GameState::AutoRollToFinish) return;
  StopBurnout();
  timePressedFwdButton += engine::Engine::Get().time().time - lastTimeFastFwdPressed;
  if (isHandMoving && timePressedFwdButton > 0.5f) {
    if (hintHand) hintHand->SetActive(false);
    isHandMoving = false;
  }
  if (fastForwardPressed) {
    if (IsTimerLevel())
      for (auto& b : balls)
        if (b) b->SetRollSpeed(GameSetting::RollSpeedNormal, false, false);
    fastForwardPressed = false;
  }
}

void GameController::ResetPreviousBurnoutPosArrays() {
  prevBurnoutPositionsWheel1.assign(balls.size(), glm::vec3(0.0f));
  prevBurnoutPositionsWheel2.assign(balls.size(), glm::vec3(0.0f));
}

// The old wheel positions are wiped first, so a new skid does not join up with the place where the
// last one ended.
void GameController::DropBurnout() {
  engine::LogLine("------------------ DROPPING BURNOUT HERE!");
  ResetPreviousBurnoutPosArrays();
  GlobalSettings::PlaySound(soundTireScreech.get());
  droppingBurnout = true;
  burnoutTimer = 0.0f;
  for (auto& b : balls)
    if (b && !b->isReachedFinish) b->TriggerBurnoutSmoke();
}

void GameController::StopBurnout() {
  if (soundTireScreech) soundTireScreech->Stop();
  droppingBurnout = false;
  burnoutTimer = 0.0f;
}

// The timer only lowers the flag: in the frame where the delay runs out, the marks are still laid.
void GameController::UpdateDropBurnout() {
  burnoutTimer += engine::Engine::Get().time().deltaTime;
  if (burnoutTimer > burnoutDelay) {
    burnoutTimer = 0.0f;
    droppingBurnout = false;
  }
  if (prevBurnoutPositionsWheel1.size() != balls.size()) ResetPreviousBurnoutPosArrays();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    Ball* b = balls[i].get();
    if (!b || b->isReachedFinish || !b->skidMarker1 || !b->skidMarker2) continue;
    engine::Transform& w1 = *b->skidMarker1;
    engine::Transform& w2 = *b->skidMarker2;
    skid1Position = w1.position();
    skid2Position = w2.position();
    if (prevBurnoutPositionsWheel1[i] != glm::vec3(0.0f)) {
      // Marks are spread over the stretch since the last frame, or a fast car would leave gaps.
      // With a spacing of 0.125, a move of 0.5 gives n = 4 and marks at 0.25, 0.5, 0.75 and 1 of
      // the way; the start is left out because the last frame already marked it. A move of 3
      // counts as a jump, so n is 0 and one mark lands at the new place.
      auto lay = [&](glm::vec3 from, glm::vec3 to, const engine::Transform& wheel, bool second) {
        float d = glm::distance(from, to);
        // A jump (a portal, a respawned car) is no skid: no line of marks across the board.
        if (d > kLongestSkid) d = 0.0f;
        int n = static_cast<int>(d / distanceToPrevBurnoutPos);
        if (n == 0) {
          AddBurnoutParticle(to, wheel.rotation(), "");
          if (second) engine::LogLine("Skid 2 pos:" + std::to_string(to.x) + "," + std::to_string(to.y) + "," + std::to_string(to.z));
          return;
        }
        for (int k = 1; k <= n; ++k) {
          float s = std::min(1.0f, static_cast<float>(k) / n);
          glm::vec3 p = from + (to - from) * s;
          AddBurnoutParticle(p, wheel.rotation(), "");
          if (second) engine::LogLine("Skid 2 pos:" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
        }
      };
      lay(prevBurnoutPositionsWheel1[i], skid1Position, w1, false);
      lay(prevBurnoutPositionsWheel2[i], skid2Position, w2, true);
    } else {
      AddBurnoutParticle(skid1Position, w1.rotation(), "");
      AddBurnoutParticle(skid2Position, w2.rotation(), "");
    }
    prevBurnoutPositionsWheel1[i] = skid1Position;
    prevBurnoutPositionsWheel2[i] = skid2Position;
  }
}

void GameController::AddBurnoutParticle(glm::vec3 thePos, glm::quat theRot, const std::string& objName) {
  if (skidParticleBuffer.empty()) return;
  engine::Transform* mark = skidParticleBuffer[skidParticleBufferIndex].get();
  skidParticleBufferIndex = (skidParticleBufferIndex + 1) % static_cast<int>(skidParticleBuffer.size());
  if (!mark) return;
  // Detached first: a reused mark may still hang under the tile of its earlier use, and without a
  // parent the position and rotation set next do not depend on that tile's transform.
  mark->SetParent(nullptr);
  mark->SetPosition(thePos);
  mark->SetRotation(theRot);
  if (!objName.empty()) mark->gameObject().SetName(objName);
  // The mark is hung under the tile it lies on, so it travels along when that tile is moved. Off
  // the board or over an empty cell it stays without a parent.
  glm::vec2 cell = GetTileIndexFromPosition(thePos);
  if (Tile* t = TileAt(static_cast<int>(cell.x), static_cast<int>(cell.y))) mark->SetParent(&t->transform());
}

