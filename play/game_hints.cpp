// Hints and tutorials: spending a hint, replaying the hint script step by step, the start of play
// when the intro camera arrives, the tutorial cards' OK and the flashing hint button.
#include "board/ball.h"
#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "play/game_camera.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "levels/level.h"
#include "localisation/game_language.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "play/game_controller.h"
#include "play/game_ui.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "play/ui_helpers.h"

namespace {

// How far in front of the fast-forward button the pointing hand floats.
constexpr float kHandInFrontOfButton = 0.6f;

// An unset reference is skipped, so callers need no null check of their own.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// False just for the first two levels of pack 1 in the Normal theme. Level 3 of that pack, or
// level 1 of pack 2, already answers true.
bool GameController::CheckLevelNumberShouldShowBanner() const {
  GameSaveState& save = GameSaveState::Instance();
  return !(save.CurrentGameTheme() == GameTheme::Normal && save.currentLevelPack() == 1 &&
           (save.currentGameLevel() == 1 || save.currentGameLevel() == 2));
}

// A spent hint takes effect through a scene reload in hint mode; with none left the attempt is
// logged and the shop opens instead.
void GameController::HandleHintButtonPressed() {
  GameSaveState& save = GameSaveState::Instance();
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(soundClick.get());
  // The editor's board has no recorded solution, and a test play spends none of the player's hints.
  if (GlobalSettings::LoadingFromLevelEditor) return;
  if (save.GetCurrentHints() > 0) {
    // The hint is deducted and the mode set before the reload, because the replay is meant for the
    // scene that loads next, not for this one.
    save.UseHint();
    save.SetHintMode();
    engine::Engine::Get().LoadScene("SceneGame");
    return;
  }
  AnalyticsManager::LogEvent(AnalyticsManager::hintUsedOutOfHints,
                             AnalyticsManager::EventParameters{{"level", save.currentGameLevel()},
                                                               {"pack", save.currentLevelPack()},
                                                               {"theme", static_cast<int>(save.CurrentGameTheme())}});
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GameHintShop;
  if (shopUI) {
    shopUI->isOnGameMenu = true;
    shopUI->Initialise();
  }
}

// Sets the play state and enables the UI, then takes the first case that fits the level: a
// demonstration, a tutorial card or a plain start. Each tutorial case returns, so the go animation
// at the end is reached only by levels without one.
void GameController::HandleEndGameCameraMovement() {
  GameSaveState& save = GameSaveState::Instance();
  engine::LogLine("END GAME CAMERA MOVEMENT");
  if (CheckLevelNumberShouldShowBanner()) {
    engine::LogLine("SHOWING BANNER AD HERE AT LEAST TRYING TO!");
    AdsManager::ShowBannerAd();
  }
  // A replay must stay in HintPlay: DragMove and UpdateBallRoll both test for that state to follow
  // the script.
  if (currentGameState != GameState::HintPlay)
    SetGameState(IsTimerLevel() ? GameState::PlayRollBallCountDown : GameState::PlayRollBallOnSolved);
  if (gameUI) gameUI->EnableUI();
  // The tutorials below are passed over here, otherwise a replay could open the very card or
  // reload that led to it.
  if (ignoreTutorialDialogAndActivateHintMode) {
    doNotFlashHintButton = true;
    return;
  }
  if (GlobalSettings::DemoCaptureMode) return;
  engine::LogLine(std::string("ABOUT TO CHECK:") + (GlobalSettings::LoadingFromLevelEditor ? "True" : "False"));
  if (!level) {
    engine::LogLine("Test Level woooo");
    return;
  }
  GameTheme theme = level->GameTheme;
  int pack = level->PackNumber, number = level->LevelNumber;
  auto is = [&](GameTheme t, int p, int l) { return theme == t && pack == p && number == l; };
  // The callback is assigned, so it replaces that of an earlier card and one press of OK runs
  // HandleDialogInput once.
  auto card = [&](DialogSetType type) {
    if (!gameDialog) return;
    gameDialog->ShowDialog(type, false);
    gameDialog->okayButtonPressed = [this](DialogSetType t) { HandleDialogInput(t); };
  };
  // A demonstration replays the level's hint script; a level without one is simply played, so
  // it never reloads over and over (and never hands out the hint an empty script gives back).
  const bool canDemonstrate = !levelHints.empty();
  auto demonstrate = [&] {
    if (!canDemonstrate) {
      StartGoObjectAnim();
      return;
    }
    save.SetHintMode();
    engine::Engine::Get().LoadScene("SceneGame");
  };
  // With a script, hint mode is already set while the English card is up, and OK leads to the
  // reload. Other languages get no card and go straight to the demonstration. Without a script,
  // the card's OK merely closes it, and the other languages start play at once.
  if (is(GameTheme::Normal, 1, 1)) {
    if (canDemonstrate) save.SetHintMode();
    if (GameLanguage::SelectedLanguage() == Language::English)
      card(DialogSetType::HowToPlay);
    else
      demonstrate();
    return;
  }
  // The extra hint comes once: the tutorial is marked complete in the same step, so this case no
  // longer matches afterwards. A player with 2 hints sees 3, and forceShowHintButton then makes
  // the button flash whatever the other conditions say.
  if (is(GameTheme::Normal, 1, 10) && !save.HasCompletedHintTutorial()) {
    save.SetCurrentHints(engine::SaturatingAdd(save.GetCurrentHints(), 1));
    save.CompleteHintTutorial();
    card(DialogSetType::HintLevel);
    forceShowHintButton = true;
    SetHintCounterTexts(save.GetCurrentHints());
    return;
  }
  if (is(GameTheme::Normal, 3, 1) || is(GameTheme::Normal, 6, 1)) return demonstrate();
  struct Row {
    GameTheme t;
    int p, l;
    DialogSetType card;
  };
  // No two rows share theme, pack and level, so their order doesn't matter. A level that is
  // handled above must not be listed here, as its row would never be reached.
  static const Row rows[] = {
      {GameTheme::Normal, 4, 1, DialogSetType::MovingLevel},
      {GameTheme::Normal, 4, 3, DialogSetType::FastForwardClassic},
      {GameTheme::Normal, 5, 1, DialogSetType::Spring},
      {GameTheme::Temple, 1, 1, DialogSetType::Temple},
      {GameTheme::Temple, 2, 1, DialogSetType::SwitchesAndToggles},
      {GameTheme::Temple, 2, 3, DialogSetType::FastForwardTemple},
      {GameTheme::Ice, 1, 1, DialogSetType::Ice},
      {GameTheme::Car, 1, 1, DialogSetType::Car},
      {GameTheme::Car, 1, 2, DialogSetType::FastForward},
      {GameTheme::Multi, 1, 1, DialogSetType::MultiBall},
  };
  for (const Row& r : rows)
    if (is(r.t, r.p, r.l)) return card(r.card);
  if (currentGameState != GameState::HintPlay) StartGoObjectAnim();
}

// OK means one of three things: load the demonstration, just close the card, or close it and point
// at the fast-forward button. Types outside these groups do nothing, and their card stays up.
void GameController::HandleDialogInput(DialogSetType type) {
  switch (type) {
    case DialogSetType::MovingLevel:
    case DialogSetType::Spring:
    case DialogSetType::Temple:
    case DialogSetType::SwitchesAndToggles:
    case DialogSetType::Ice:
    case DialogSetType::Car:
    case DialogSetType::MultiBall:
    case DialogSetType::HowToPlay:
      if (levelHints.empty()) {
        // Nothing to demonstrate: the card goes and the level is played.
        GameSaveState::Instance().CheckAndClearHintMode();
        if (gameDialog) gameDialog->HideDialog();
        break;
      }
      // The card isn't hidden on this path, since the scene is about to be replaced.
      GameSaveState::Instance().SetHintMode();
      engine::Engine::Get().LoadScene("SceneGame");
      doNotFlashHintButton = true;
      break;
    case DialogSetType::HintLevel:
      if (gameDialog) gameDialog->HideDialog();
      break;
    case DialogSetType::FastForward:
    case DialogSetType::FastForwardClassic:
    case DialogSetType::FastForwardTemple:
      if (gameDialog) gameDialog->HideDialog();
      ForceFastForwardButton();
      break;
    default: break;
  }
}

// Shows one step of the script. A Move only sweeps the hand from cell to cell and leaves the move
// to the player; DragMove accepts it and asks for the next step. A Roll sets the ball going by
// itself, and UpdateBallRoll advances the script from there.
void GameController::PlayHint(const HintAction& h) {
  std::string cells =
      std::to_string(h.fromX) + ", " + std::to_string(h.fromY) + ", " + std::to_string(h.toX) + ", " + std::to_string(h.toY);
  if (h.type == HintAction::HintType::Move) {
    StopRollingBall();
    engine::LogLine("Doin a move hint: " + cells);
    glm::vec3 from = GetTileWorldPos(h.fromX, h.fromY), to = GetTileWorldPos(h.toX, h.toY);
    // Both ends get the same z, so the hand travels parallel to the board.
    from.z = to.z = -2.5f;
    handSweep_.Start(from, to);
    if (hintHand) {
      hintHand->transform().SetPosition(from);
      hintHand->SetActive(true);
    }
    return;
  }
  if (h.type != HintAction::HintType::Roll) return;
  engine::LogLine("Doin a roll: " + cells);
  Show(hintHand, false);
  handSweep_.Stop();
  StopRollingBall();
  // The balls were stopped above, so a step with a bad index or an empty slot leaves them all at
  // rest.
  if (h.ballIndex < 0 || h.ballIndex >= static_cast<int>(balls.size()) || !balls[h.ballIndex]) return;
  Ball& b = *balls[h.ballIndex];
  // Only the first roll of a car replay plays the engine start; clearing the flag sends later
  // rolls to the other branch.
  if (IsCarTheme() && firstHintMove) {
    GlobalSettings::PlaySound(soundStartCar.get());
    firstHintMove = false;
    b.StartRolling(false);
  } else {
    b.StartRolling(true);
  }
  b.SetRollSpeed(GameSetting::RollSpeedFast, true, false);
}

// Does nothing unless both the hand and the button are set. The scale and the half turn build on
// the hand's current values, so calling this again would compound them.
void GameController::ForceFastForwardButton() {
  if (!hintHand || !fastForwardButton) return;
  hintHand->SetActive(true);
  engine::Transform& hand = hintHand->transform();
  hand.localScale *= 2.0f;
  hand.SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)) * hand.rotation());
  // The hand stops 0.8 to the left of the button and 2 above it, having come down from 2 higher.
  // These board-depth points are used as they stand if the camera correction below can't be made.
  glm::vec3 to = fastForwardButton->position() + glm::vec3(-0.8f, 2.0f, 0.0f);
  glm::vec3 from = to + glm::vec3(0.0f, 2.0f, 0.0f);
  to.z = from.z = -2.5f;
  // The button sits in the heads-up display, much nearer the camera than the board's z -2.5: the
  // hand is brought just in front of the button along its line of sight, and its size and offsets
  // shrink with the depth, so on screen it points at the button as it would at the board.
  if (engine::Camera* cam = mainCamera ? mainCamera->gameCamera.get() : nullptr) {
    const glm::vec3 eye = cam->transform().position();
    const glm::vec3 forward = cam->transform().forward();
    const glm::vec3 button = fastForwardButton->position();
    // Depth is measured along the view direction, not as straight distance, because perspective
    // size depends on it alone.
    const float buttonDepth = glm::dot(button - eye, forward);
    const float boardDepth = glm::dot(to - eye, forward);
    const float handDepth = buttonDepth - kHandInFrontOfButton;
    // Button and hand must both lie in front of the camera, and the board beyond the hand. That
    // keeps k between 0 and 1, so the correction can only shrink.
    if (buttonDepth > 0.0f && boardDepth > handDepth && handDepth > 0.0f) {
      // With the button at depth 5 the hand goes to 4.4; with the board point at depth 22, k is
      // 0.2. The offsets 0.8 and 2.0 become 0.16 and 0.4, which look as large at 4.4 as the full
      // ones do at 22.
      const float k = handDepth / boardDepth;
      const glm::vec3 base = eye + (button - eye) * (handDepth / buttonDepth);
      // The camera's own axes keep the offsets parallel to the screen, so they don't alter the
      // hand's depth.
      const glm::vec3 left = -cam->transform().right(), up = cam->transform().up();
      to = base + k * (0.8f * left + 2.0f * up);
      from = to + k * 2.0f * up;
      hand.localScale *= k;
    }
  }
  handSweep_.Start(from, to);
  hand.SetPosition(from);
}

// Blinks the light, 1 second on and 0.65 off, during the three states of normal play. When
// flashing isn't due, the early returns leave the light as it last was.
void GameController::FlashHintButton() {
  GameState s = currentGameState;
  if (s != GameState::PlayRollBallOnSolved && s != GameState::PlayRollBallCountDown && s != GameState::PlayRollBall)
    return;
  if (!ShouldFlashHintButton()) return;
  flashHintButtonTimer -= engine::Engine::Get().time().deltaTime;
  if (flashHintButtonTimer <= 0.0f) {
    flashHintButtonOn = !flashHintButtonOn;
    flashHintButtonTimer = flashHintButtonOn ? 1.0f : 0.65f;
  }
  if (hintButtonLightOn) hintButtonLightOn->gameObject().SetActive(flashHintButtonOn);
}

// The order sets the priority: a forced flash beats the block, and the block beats the rest.
// Without a hint to spend, neither many moves nor many deaths start the flashing.
bool GameController::ShouldFlashHintButton() const {
  if (forceShowHintButton) return true;
  if (doNotFlashHintButton) return false;
  if (GameSaveState::Instance().GetCurrentHints() <= 0) return false;
  // The count must exceed the product: with MinMoves 5 and a multiplier of 3, flashing would begin
  // at move 16. The saturating product can't wrap to a negative limit that every count would
  // exceed.
  if (movesCounter > engine::SaturatingMultiply(levelInfo.MinMoves, GlobalSettings::HintFlashMaxMovesMultiplier))
    return true;
  return GlobalSettings::NumberOfDeathsOnSameLevel() >= GlobalSettings::HintFlashNumberOfDeathsPriorToShow;
}
