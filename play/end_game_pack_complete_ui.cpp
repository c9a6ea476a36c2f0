// The pack-complete card.
#include "play/end_game_pack_complete_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack.h"
#include "levels/level_pack_manager.h"
#include "localisation/game_language.h"
#include "platform/ads/ads_manager.h"
#include "play/button_tint.h"
#include "play/pack_complete_unlocks.h"
#include "play/popup_slide.h"
#include "play/ui_helpers.h"

// Initialise fills in the texts and starts the slide, UpdateEndGamePackComplete moves the card
// while isMoving is set and watches the menu button, and the click unlocks packs and leaves for
// the menu. The card moves and answers presses only while its owner keeps calling the update. Two
// flags, initialised_ and leaving_, make the start and the departure happen once each.
void EndGamePackCompleteUI::Initialise(const LevelPack* levelPack) {
  if (engine::SdfText* t = packNameText.get())
    t->text = levelPack ? GameLanguage::LocalizedText(levelPack->PackTitle) : "";
  if (engine::SdfText* t = titleText.get()) t->text = GameLanguage::LocalizedText("CONGRATULATIONS");
  // The texts above are refreshed at every call; the tint and the slide must not restart under a
  // card already on screen.
  if (initialised_) return;
  initialised_ = true;
  TintButton(menuButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  curTimeToMove = timeToMove;
  isMoving = true;
  engine::LogLine("UNLOCK THE NEXT PACK IN SEQUENCE");
}

void EndGamePackCompleteUI::UpdateEndGamePackComplete() {
  engine::Engine& e = engine::Engine::Get();
  if (isMoving) {
    // Taken before this frame's time is subtracted, so the first step uses the full timeToMove.
    const float weight = SlideWeight(curTimeToMove, timeToMove);
    curTimeToMove -= e.time().deltaTime;
    const glm::vec3 target = activePosReference ? activePosReference->position() : transform().position();
    if (curTimeToMove <= 0.0f) {
      transform().SetPosition(target);
      isMoving = false;
      // Runs once per slide, since isMoving has just been cleared.
      TriggerExplosion();
    } else {
      transform().SetPosition(LerpClamped(OffScreenLeftOf(target), target, weight));
    }
  }
  // Tested outside the slide branch, so the button also answers while the card is still moving.
  if (e.input().GetMouseButtonDown(0) && UIHelpers::CheckInputHit(engine::Camera::main(), menuButton.get()))
    DoMenuButtonClick();
}

void EndGamePackCompleteUI::DoMenuButtonClick() {
  if (leaving_) return;  // one unlock, however many presses reach the card before the scene goes
  leaving_ = true;
  TintButton(menuButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  GlobalSettings::PlaySound(buttonSound.get());

  GameSaveState& save = GameSaveState::Instance();
  LevelPackManager& packs = LevelPackManager::Instance();
  // Theme and pack are read up front because CurrentGameTheme is set to the step's theme further
  // down, while the unlocks belong to the pack just completed.
  const GameTheme theme = save.CurrentGameTheme();
  const int pack = save.currentLevelPack();
  packs.UnlockPack(theme, pack + 1);
  const PackCompleteUnlock step = CrossThemeUnlockFor(theme, pack);
  // Some completions open a pack of another theme as well; when alsoUnlocks is empty only the next
  // pack opens, as pack 3 after pack 2.
  if (step.alsoUnlocks) packs.UnlockPack(step.alsoUnlocks->theme, step.alsoUnlocks->pack);
  save.SaveGameData();  // the unlocks must survive whatever happens next
  save.CurrentGameTheme(step.currentTheme);
  // Recorded before the redirect, so the choice of turntable or pack selection is in place when
  // the menu scene loads.
  if (step.reopenOnTurntable)
    save.SetBackToTurntable();
  else
    save.SetBackToLevelPackSelect();
  AdsManager::HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}

void EndGamePackCompleteUI::TriggerExplosion() {
  if (engine::ParticleSystem* p = explodingStars.get()) p->Emit(150);
  GlobalSettings::PlaySound(celebrateSound.get());
}
