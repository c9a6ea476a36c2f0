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

bool CardShowing(const engine::Ref<GameDialog>& d) { return d && d->isShowing; }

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

void GameController::PositionCountDownText() {
  if (!countDownTextMaster) return;
  countDownTextMaster->gameObject().SetActive(true);
  countdown_.Begin(levelInfo.TimerCountDown(), balls.size());
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (startCountDownTexts[i] || !balls[i]) continue;
    engine::SdfText& digit = scene().Instantiate(*countDownTextMaster);
    digit.transform().SetPosition(balls[i]->GetPosition() + DigitOffset(balls[i]->currentRollDirection, IsCarTheme()));
    digit.text = std::to_string(engine::TruncateToInt(startCountDownCurrentSecs));
    startCountDownTexts[i] = std::static_pointer_cast<engine::SdfText>(digit.shared_from_this());
  }
  countDownTextMaster->gameObject().SetActive(false);
}

void GameController::UpdatePlayRollBallCountdown() {
  if (!countdown_.Running() || CardShowing(gameDialog) || goObjectAnimating) return;
  const StartCountdown::Tick tick = countdown_.Step(engine::Engine::Get().time().deltaTime);
  for (auto& t : startCountDownTexts)
    if (t) t->text = std::to_string(tick.shown);
  if (tick.beep) GlobalSettings::PlaySound(soundCountdownBeep.get());
  if (tick.ended) {
    GlobalSettings::PlaySound(soundStartBeep.get());
    SetGameState(GameState::PlayRollBall);
  }
}

void GameController::CheckStartTileInput() {
  if (!engine::Engine::Get().input().GetMouseButtonDown() || CardShowing(gameDialog) || goObjectAnimating) return;
  engine::Camera* cam = engine::Camera::main();
  for (auto& t : startTiles) {
    if (!t || !UIHelpers::CheckInputHit(cam, t.get())) continue;
    countdown_.Skip();
    GlobalSettings::PlaySound(soundStartBeep.get());
    SetGameState(GameState::PlayRollBall);
    return;
  }
}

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
  if (countdown_.TimeLeft()) {
    countdown_.Skip();
    UpdatePlayRollBallCountdown();
  }
  bool car = level && level->GameTheme == GameTheme::Car;
  for (auto& b : balls) {
    if (!b) continue;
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
    handSweep_.Stop();
  }
  if (fastForwardPressed) {
    if (IsTimerLevel())
      for (auto& b : balls)
        if (b) b->SetRollSpeed(GameSetting::RollSpeedNormal, false, false);
    fastForwardPressed = false;
  }
}

void GameController::ResetPreviousBurnoutPosArrays() {
  skidMarks_.ResetWheels(balls.size());
}

void GameController::DropBurnout() {
  engine::LogLine("------------------ DROPPING BURNOUT HERE!");
  ResetPreviousBurnoutPosArrays();
  GlobalSettings::PlaySound(soundTireScreech.get());
  skidMarks_.Start();
  for (auto& b : balls)
    if (b && !b->isReachedFinish) b->TriggerBurnoutSmoke();
}

void GameController::StopBurnout() {
  if (soundTireScreech) soundTireScreech->Stop();
  skidMarks_.Stop();
}

void GameController::UpdateDropBurnout() {
  skidMarks_.Step(engine::Engine::Get().time().deltaTime);
  if (prevBurnoutPositionsWheel1.size() != balls.size()) ResetPreviousBurnoutPosArrays();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    Ball* b = balls[i].get();
    if (!b || b->isReachedFinish || !b->skidMarker1 || !b->skidMarker2) continue;
    engine::Transform& w1 = *b->skidMarker1;
    engine::Transform& w2 = *b->skidMarker2;
    skid1Position = w1.position();
    skid2Position = w2.position();
    if (prevBurnoutPositionsWheel1[i] != glm::vec3(0.0f)) {
      auto lay = [&](glm::vec3 from, glm::vec3 to, const engine::Transform& wheel, bool second) {
        for (const glm::vec3& p : skidMarks_.MarksAlong(from, to)) {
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
  engine::Transform* mark = skidMarks_.TakeMark();
  if (!mark) return;
  mark->SetParent(nullptr);
  mark->SetPosition(thePos);
  mark->SetRotation(theRot);
  if (!objName.empty()) mark->gameObject().SetName(objName);
  glm::vec2 cell = GetTileIndexFromPosition(thePos);
  if (Tile* t = TileAt(static_cast<int>(cell.x), static_cast<int>(cell.y))) mark->SetParent(&t->transform());
}

