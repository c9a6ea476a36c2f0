// The end of a level: a win is booked, the board flies apart and the result card follows the
// camera's end move; a crash records a death and opens the card in its lose form.
#include "board/ball.h"
#include "board/tile.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level.h"
#include "levels/level_pack.h"
#include "levels/level_pack_manager.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "play/dark_overlay.h"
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

glm::quat GameController::CardRotation() const {
  glm::quat cam(1, 0, 0, 0);
  if (mainCamera && mainCamera->cameraReferencePostEnd) cam = mainCamera->cameraReferencePostEnd->rotation();
  glm::quat card = endGameUI ? endGameUI->transform().rotation() : glm::quat(1, 0, 0, 0);
  return cam * card;
}

void GameController::EnterFinish() {
  GameSaveState& save = GameSaveState::Instance();
  GameTheme theme = save.CurrentGameTheme();
  // Nothing may pause or spend a hint once the level is won.
  if (gameUI) gameUI->DisableUI();
  // The board flies apart, the balls ride along.
  for (int r = 0; r < tileRows; ++r)
    for (int c = 0; c < tileColumns; ++c)
      if (Tile* t = TileAt(c, r)) t->StartExploding(tileColumns, tileRows);
  for (auto& b : balls) {
    if (!b) continue;
    if (Tile* t = TileAt(b->currentBallTileX, b->currentBallTileY)) {
      t->AddRidingBall(*b);
      t->gameController = BoardHostRef(this);
      b->ballMovingWithTile = true;
    }
  }
  for (auto& b : balls)
    if (b) b->StopMovingSound();
  // Hint mode ends with the level; success felt and heard.
  save.CheckAndClearHintMode();
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::Success);
  GlobalSettings::PlaySound(soundGoalsComplete.get());
  // The booking and the level's key (its claim and counter) reach the store in one flush:
  // each flush is a transaction with its own disk syncs, and this frame must stay short.
  // A test play of the editor's board is not the packaged level: nothing is booked for it.
  const bool testPlay = GlobalSettings::LoadingFromLevelEditor;
  if (testPlay)
    engine::LogLine("Test play: the result is not booked");
  else if (level)
    LevelPackManager::Instance().UpdateLevelComplete(theme, save.currentLevelPack(), save.currentGameLevel(), movesCounter);
  else
    engine::LogLine("WHY IS THE LEVEL NULL HERE?");
  if (!testPlay && levelPack && levelPack->CheckLevelHasKey(save.currentGameLevel()))
    save.GrantLevelKey(theme, save.currentLevelPack(), save.currentGameLevel());  // flushes the booking too
  save.SaveGameData();
  // A theme finished to the last level unlocks its achievement.
  if (!testPlay && LevelPackManager::Instance().GetThemeCompletionPercent(theme) >= 1.0f && gamecenterManager) {
    const std::string* id = nullptr;
    switch (theme) {
      case GameTheme::Normal: id = &GameCenterPluginManager::Classic100Percent; break;
      case GameTheme::Car: id = &GameCenterPluginManager::Drive100Percent; break;
      case GameTheme::Ice: id = &GameCenterPluginManager::Ice100Percent; break;
      case GameTheme::Multi: id = &GameCenterPluginManager::Multi100Percent; break;
      case GameTheme::Temple: id = &GameCenterPluginManager::Pyramids100Percent; break;
      default: break;
    }
    if (id) gamecenterManager->UnlockAchievement(*id);
  }
  // The camera backs away; the result card follows when it arrives.
  if (mainCamera) mainCamera->StartPostMoving();
}

void GameController::HandlePostEndGameCameraMovement() {
  GameSaveState& save = GameSaveState::Instance();
  int stars = 3;
  EndGamePackCompleteUI* packComplete = nullptr;
  if (GlobalSettings::LoadingFromLevelEditor) {
    // The card shows how the edited board went, against its own target; nothing is counted.
    stars = GameSaveState::StarRating(levelInfo.MinMoves, movesCounter);
  } else if (level) {
    stars = save.CalculateStarRating(save.CurrentGameTheme(), save.currentLevelPack(), save.currentGameLevel(),
                                     movesCounter);
    GlobalSettings::IncrementLevelsPlayed();
    if (levelPack && level->LevelNumber == static_cast<int>(levelPack->Levels.size())) {
      LogCompletePackAchievment();
      if (endGamePackCompleteUI) {
        endGamePackCompleteUI->Initialise(levelPack);
        packComplete = endGamePackCompleteUI.get();
        engine::LogLine("END PACK UI NULL CHECK HERE ----" + packComplete->gameObject().name());
      }
    }
  }
  if (endGameUI) endGameUI->Initialise(true, packComplete, CardRotation(), levelInfo.MinMoves, movesCounter, stars);
  if (darkOverlay) darkOverlay->ShowOverlay();
}

void GameController::LogCompletePackAchievment() {
  if (!levelPack || !gamecenterManager) return;
  using G = GameCenterPluginManager;
  static const std::string* const table[5][6] = {
      {&G::ClassicPack1Complete, &G::ClassicPack2Complete, &G::ClassicPack3Complete, &G::ClassicPack4Complete,
       &G::ClassicPack5Complete, &G::ClassicPack6Complete},
      {&G::DrivePack1Complete, &G::DrivePack2Complete, &G::DrivePack3Complete, &G::DrivePack4Complete, nullptr, nullptr},
      {&G::IcePack1Complete, &G::IcePack2Complete, &G::IcePack3Complete, &G::IcePack4Complete, nullptr, nullptr},
      {&G::PyramidsPack1Complete, &G::PyramidsPack2Complete, &G::PyramidsPack3Complete, &G::PyramidsPack4Complete,
       nullptr, nullptr},
      {&G::MultiPack1Complete, &G::MultiPack2Complete, &G::MultiPack3Complete, &G::MultiPack4Complete, nullptr, nullptr},
  };
  int t = static_cast<int>(levelPack->GameTheme) - 1;
  int p = levelPack->PackNumber - 1;
  if (t < 0 || t >= 5 || p < 0 || p >= 6 || !table[t][p]) return;
  gamecenterManager->UnlockAchievement(*table[t][p]);
}

void GameController::EnterBallCrash() {
  // Several balls may crash in one frame; the attempt ends once.
  if (crashHandledThisAttempt_) return;
  crashHandledThisAttempt_ = true;
  GameSaveState& save = GameSaveState::Instance();
  // A replay that crashed is over: retry and menu play the level normally.
  save.CheckAndClearHintMode();
  if (!GlobalSettings::LoadingFromLevelEditor)
    GlobalSettings::RecordDeath(save.CurrentGameTheme(), save.currentLevelPack(), save.currentGameLevel());
  for (auto& b : balls)
    if (b) b->StopMovingSound();
  if (darkOverlay) darkOverlay->ShowOverlay();
  if (endGameUI) endGameUI->Initialise(false, nullptr, CardRotation(), levelInfo.MinMoves, 0, 0);
}

void GameController::HandleEndGameShowingStarEvent(int starIndex) {
  const engine::Ref<engine::GameObject>* stars[] = {&star1, &star2, &star3};
  if (starIndex >= 1 && starIndex <= 3 && *stars[starIndex - 1]) (*stars[starIndex - 1])->SetActive(true);
}
