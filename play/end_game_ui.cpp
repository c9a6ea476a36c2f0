// The result card: content, slide, stars, key fly-in, pack progress and the ways out of the level.
#include "play/end_game_ui.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "localisation/display_forms.h"
#include "localisation/game_language.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "play/attention_effect.h"
#include "play/button_tint.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/floating_text_riser.h"
#include "play/game_dialog.h"
#include "play/pack_preview_offers.h"
#include "play/popup_slide.h"
#include "play/progress_bar.h"
#include "play/rate_prompt_screen.h"
#include "play/ui_helpers.h"

namespace {

constexpr float kKeyFlyHeight = 60.0f;     // the key starts this far above its rest place
constexpr float kRateMeButtonLock = 2.5f;  // buttons ignore taps this long while the rate prompt is due
// Limits only what is displayed: with 12000 keys the card shows 9999 and the saved count stays
// 12000.
constexpr int kMaxShownKeys = 9999;
// The first level that qualifies, as the checks refuse only lower numbers: level 3 gets no offer,
// level 4 can.
constexpr int kFirstRewardedHintLevel = 4;
constexpr int kFirstInterstitialLevel = 6;

// An unset scene reference is skipped, as in the SetShown helpers below, so a scene may leave out
// parts of the card.
void SetText(const engine::Ref<engine::SdfText>& text, const std::string& value) {
  if (engine::SdfText* t = text.get()) t->text = value;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Transform>& object, bool shown) {
  if (engine::Transform* t = object.get()) t->gameObject().SetActive(shown);
}

// Scripts whose text gets a shadow copy on the card.
bool LanguageUsesShadowText(Language language) {
  switch (language) {
    case Language::Chinese:
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
    case Language::Japanese:
    case Language::Russian:
    case Language::Korean:
      return true;
    default:
      return false;
  }
}

std::string KeyCountText() {
  return FormatInts("{0}", {std::min(GameSaveState::Instance().GetCurrentKeys(), kMaxShownKeys)});
}

// Eases in for arguments from 0 to 1: halfway through the time only 0.125 of the way is done, and
// the rest follows ever faster.
float Cube(float x) { return x * x * x; }

// Builds a reference that shares ownership with the component's existing shared pointer but points
// at the derived type. The component must therefore already be owned by a shared pointer. Null
// gives an empty reference.
template <class T>
engine::Ref<T> RefTo(T* component) {
  return component ? engine::Ref<T>(std::shared_ptr<T>(component->shared_from_this(), component)) : engine::Ref<T>();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void EndGameUI::Start() { Prepare(); }

// Uses the manager set in the scene, or searches the scene for one. The search is repeated on
// later calls while nothing is found, so callers have to handle null.
AdsManager* EndGameUI::Ads() {
  if (!adsManager) adsManager = RefTo(scene().FindObjectOfType<AdsManager>());
  return adsManager.get();
}

// Runs once, from Start or from Initialise, whichever comes first. It records the rest positions
// of the panels, decides whether this level brings a key, and arranges the card to match.
void EndGameUI::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  Ads();
  // Both positions are recorded before the code below moves anything; the hint offer later puts
  // the buttons back by them.
  if (buttonsPanel) buttonsPanelStartPosition = buttonsPanel->transform().localPosition;
  if (keyPanel) keyPanelStartPosition = keyPanel->transform().localPosition;
  SetShown(rewardedHintPanel, false);

  GameSaveState& save = GameSaveState::Instance();
  if (const LevelPack* pack =
          LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack())) {
    // A test play of the editor's board earns no key.
    if (pack->CheckLevelHasKey(save.currentGameLevel()) && !GlobalSettings::LoadingFromLevelEditor) {
      keyAwarded = true;
    } else {
      // Without a key the buttons move up into the key panel's place and the panel is hidden.
      // RewardedHintOfferStands relies on that hidden panel.
      if (buttonsPanel) buttonsPanel->transform().localPosition = keyPanelStartPosition;
      SetShown(keyPanel, false);
    }
  }
  // Shows the count as it stands now. UpdateKey writes it again when the flying key lands, so a
  // key claimed in between becomes visible only then.
  SetText(keyNumText, KeyCountText());
  if (RatePromptScreen* prompt = rateMePrompt.get()) prompt->SetScaleLevel(1.0f);
}

void EndGameUI::OnEnable() {
  if (GameDialog* dialog = gameDialog.get()) {
    dialog->closeButtonPressed.Add(this, &EndGameUI::GameDialogOnCloseButtonPressed);
    // Remembers which dialog was subscribed to, so OnDisable unsubscribes from that one even if
    // gameDialog has been changed since.
    subscribedDialog_ = gameDialog;
  }
}

void EndGameUI::OnDisable() {
  if (GameDialog* dialog = subscribedDialog_.get())
    dialog->closeButtonPressed.Remove(this, &EndGameUI::GameDialogOnCloseButtonPressed);
  subscribedDialog_ = {};
  // Nothing of a card that is going away may be called back by the advert manager.
  if (AdsManager* ads = rewardSource_.get()) ads->onRewardedVideoAdRewardedEvent.Remove(this, &EndGameUI::RewardedVideoHintRecieved);
  rewardSource_ = {};
  rewardSubscribed_ = false;
  // Which continuation is waiting is not recorded, so all three are taken off both the closed and
  // the failed event.
  if (AdsManager* ads = adsManager.get())
    for (auto continuation : {&EndGameUI::OnInterstitialOverRestart, &EndGameUI::OnInterstitialOverNextLevel,
                              &EndGameUI::OnInterstitialOverMenu}) {
      ads->onInterstitialAdClosedEvent.Remove(this, continuation);
      ads->onInterstitialAdFailEvent.Remove(this, continuation);
    }
}

// May be called more than once. Each call refreshes texts and button tints, while `first` guards
// what may happen only once: the slide-in, opening the overlay, the star and key animations, the
// hint offer and the lose layout. Repeating those would restart animations or move parts that have
// already been moved.
void EndGameUI::Initialise(bool didWin, EndGamePackCompleteUI* endGamePackComplete, glm::quat wantedRotation,
                           int levelMinMoves, int moveCount, int starCount) {
  // The key decision must come before the win claims the key; should the card have missed its
  // start step, it is taken now.
  Prepare();
  const bool first = !initialised_;
  initialised_ = true;
  GameSaveState& save = GameSaveState::Instance();

  SetText(hintCounter, std::to_string(save.GetCurrentHints()));
  // One subscription however often the card is filled, so one video never grants two hints.
  if (!rewardSubscribed_) {
    if (AdsManager* ads = Ads()) {
      ads->onRewardedVideoAdRewardedEvent.Add(this, &EndGameUI::RewardedVideoHintRecieved);
      rewardSource_ = adsManager;
      rewardSubscribed_ = true;
    }
  }
  SetText(rewardedHintText, CountPhrase(1, "HINT", "HINTS", true));
  if (first) {
    showingEndGamePackCompleteUI = false;
    starAchievedCount = starCount;
    // Decided once and kept, because ShouldShowRateMePrompt may answer differently later on. The
    // advert gate reads the stored value, so a card that was due a prompt shows no interstitial on
    // leaving.
    showingRateMePrompt = ShouldShowRateMePrompt();
    if (showingRateMePrompt) rateMePromptIgnoreButtonCountDown = kRateMeButtonLock;
  }
  if (engine::SdfText* t = hintCounter.get()) t->gameObject().SetActive(true);

  if (first && RewardedHintOfferStands(didWin, starCount)) {
    Ads()->ResetRewardedHintTimer();
    showRewardedHintPanel = true;
    // Undoes the move made in Prepare: the offer panel now takes the key panel's place, so the
    // buttons go back to their own.
    if (buttonsPanel) buttonsPanel->transform().localPosition = buttonsPanelStartPosition;
    if (rewardedHintPanel) {
      rewardedHintPanel->transform().localPosition = keyPanelStartPosition;
      rewardedHintPanel->SetActive(true);
    }
    SetShown(rewardedHintButton, true);
    SetShown(rewardedHintButtonDisabled, false);
    SetText(rewardedHintTitle, GameLanguage::LocalizedText("FREE HINT"));
    SetText(rewardedHintWatchAdText, GameLanguage::LocalizedText("WATCH AN AD"));
  }

  // A card that has already handed over keeps the pack-complete card in charge.
  if (endGamePackComplete && !showingEndGamePackCompleteUI) {
    // Only remembered here. The hand-over happens when the player presses menu or next level, or
    // the back key.
    endGamePackCompleteUI = RefTo(endGamePackComplete);
    shouldShowEndGamePackCompleteUI = true;
  }

  // The rest colours go on before the lose branch below, which tints the next button as disabled;
  // the other way round that tint would be overwritten.
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  TintButton(menuButton.get(), rest);
  TintButton(restartButton.get(), rest);
  TintButton(nextLevelButton.get(), rest);

  if (first) {
    // The time left counts down to zero in Slide, which UpdateEndGame calls for as long as
    // isMoving is set.
    curTimeToMove = timeToMove;
    isMoving = true;
    isOnScreen = true;
    rotationToRotateTo = wantedRotation;
    engine::Engine::Get().overlays().Open(gameObject());
    // Full scales are taken once: a later call would find the stars shrunk to nothing.
    engine::GameObject* stars[] = {endGameStar1.get(), endGameStar2.get(), endGameStar3.get()};
    glm::vec3* full[] = {&origStarScale1, &origStarScale2, &origStarScale3};
    for (int i = 0; i < 3; ++i) {
      if (!stars[i]) continue;
      *full[i] = stars[i]->transform().localScale;
      // All three stars start hidden; the win branch below shows the earned ones again.
      stars[i]->SetActive(false);
    }
    // The first call settles win or loss; a later call with another didWin does not change the
    // card's form.
    menuWinState = didWin;
  }

  const std::string moves = LabelText("MOVES", std::to_string(moveCount));
  SetText(moveCountText, moves);
  const bool shadow = LanguageUsesShadowText(GameLanguage::SelectedLanguage());
  if (engine::SdfText* t = moveCountTextShadow.get()) {
    t->gameObject().SetActive(shadow);
    if (shadow) t->text = moves;
  }

  if (first) {
    if (menuWinState && keyAwarded && keyProperObject) {
      engine::Transform& key = keyProperObject->transform();
      keyProperObject->SetActive(true);
      animatingKey = true;
      curTimeToAnimKey = timeToAnimKey;
      // The rest pose is saved before the key is lifted and turned, since the animation ends on
      // exactly these values.
      origKeyPosition = key.localPosition;
      origKeyRotation = key.localRotation;
      key.localPosition = origKeyPosition + glm::vec3(0.0f, kKeyFlyHeight, 0.0f);
      randKeyRotation = engine::Engine::Get().random().rotation();
      key.localRotation = randKeyRotation;
      // Lifts the card by raisedBy, scaled with the card. SlideTarget adds the same amount, so the
      // slide also ends in the raised place.
      transform().Translate(glm::vec3(0.0f, raisedBy * transform().localScale.y, 0.0f));
    } else {
      SetShown(keyProperObject, false);
    }
  }

  const std::string target = FormatInts(GameLanguage::LocalizedText("TARGET: {0}"), {levelMinMoves});
  if (menuWinState) {
    if (engine::SdfText* t = titleText.get()) GameLanguage::LocalizeAndResetCurveForTextObject("LEVEL CLEARED", *t);
    SetText(targetMovesText, target);
    if (first) {
      engine::GameObject* stars[] = {endGameStar1.get(), endGameStar2.get(), endGameStar3.get()};
      bool* flags[] = {&star1Anim, &star2Anim, &star3Anim};
      float* timers[] = {&curStar1Timer, &curStar2Timer, &curStar3Timer};
      // A count outside 1 to 3 shows no star at all rather than being clamped: 2 arms the first
      // two stars, 5 arms none. Timer and flag are set even if a star object is missing, so the
      // sounds and the steps that follow the last star still come.
      const int shown = starCount >= 1 && starCount <= 3 ? starCount : 0;
      for (int i = 0; i < shown; ++i) {
        if (stars[i]) {
          stars[i]->SetActive(true);
          stars[i]->transform().localScale = glm::vec3(0.0f);
        }
        *timers[i] = starTimer;
        *flags[i] = true;
      }
    }
  } else {
    // On a loss the line that held the move count says that the game is over, replacing the text
    // set above.
    if (engine::SdfText* t = titleText.get()) GameLanguage::LocalizeAndResetCurveForTextObject("TRY AGAIN", *t);
    const std::string gameOver = GameLanguage::LocalizedText("GAME OVER");
    SetText(moveCountText, gameOver);
    if (shadow) SetText(moveCountTextShadow, gameOver);
    SetText(targetMovesText, target);
    SetShown(endGameStar1, false);
    SetShown(endGameStar2, false);
    SetShown(endGameStar3, false);
    // This is only the look; HandleTaps ignores the next button unless menuWinState is set.
    TintButton(nextLevelButton.get(), buttonDisabledColor);
    if (first) LayOutLoseForm();
  }

  if (first && LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack()))
    SetProgress(save.CurrentGameTheme(), save.currentLevelPack());

  // Acts on a back press that UpdateEndGame noted before the card was filled. This comes last
  // because the menu action needs to know whether a pack-complete card is waiting. The flag is
  // cleared first, so the press counts once.
  if (backPressedBeforeOpen_) {
    backPressedBeforeOpen_ = false;
    DoMainMenuButtonClick();
  }
}

// The lose form shows no stars: "GAME OVER" takes their place in the warning red (its size stays
// below the card's title), and the target closes up beneath it, so the card keeps no empty gap.
void EndGameUI::LayOutLoseForm() {
  engine::GameObject* star = endGameStar1.get();
  engine::SdfText* over = moveCountText.get();
  engine::SdfText* target = targetMovesText.get();
  // If one of the three parts is missing, the layout stays as the scene set it.
  if (!star || !over || !target) return;
  engine::Transform* row = star->transform().parent();
  engine::Transform& o = over->transform();
  // The heights below are local positions, which can be compared only when the star row and both
  // texts share one parent.
  if (!row || row->parent() != o.parent() || target->transform().parent() != o.parent()) return;
  const glm::vec4 red(0.84f, 0.23f, 0.23f, 1.0f);  // 5:1 against the card's face
  // Kept before the text moves, because the target's new height is worked out from the old one.
  // With the star row at 3, the moves text at 1 and the target at -1, the moves text rises by 2 to
  // 3 and the target goes to 0.
  const float movesY = o.localPosition.y;
  const float drop = row->localPosition.y - movesY;
  o.localPosition.y += drop;
  over->faceColor = red;
  if (engine::SdfText* shadow = moveCountTextShadow.get()) shadow->transform().localPosition.y += drop;
  engine::Transform& t = target->transform();
  t.localPosition.y = 0.5f * (t.localPosition.y + movesY);
}

// ---------------------------------------------------------------- seams for later screens

bool EndGameUI::ShouldShowRateMePrompt() const {
  // Without a prompt in the scene it is never due, so no button waits for it; a test play from the
  // level editor asks the player nothing that the real game stores.
  return rateMePrompt && !GlobalSettings::LoadingFromLevelEditor && !GlobalSettings::RatePromptShown() &&
         GlobalSettings::CheckRateMeLevelsPassed();
}

// Called when the last star has popped and when the key has landed. Each caller first checks that
// the other animation is over, so the prompt waits for whichever ends last.
void EndGameUI::CheckRateMePrompt() {
  if (!ShouldShowRateMePrompt()) return;
  if (RatePromptScreen* prompt = rateMePrompt.get()) prompt->Initialise(false);
}

// Decides whether leaving by the given way may show an interstitial. Besides an available advert
// it needs level 6 or higher, no rate prompt due on this card, and the first-pack rule below.
bool EndGameUI::InterstitialGateOpen(LeaveAction action, bool ignoreInterstitial) {
  GameSaveState& save = GameSaveState::Instance();
  AdsManager* ads = Ads();
  const int level = save.currentGameLevel();
  // Restricts only pack 1 of the Normal theme, where the level must also reach the configured
  // number. If that number were 8, level 7 would be refused in this pack but allowed in pack 2.
  const bool pack1Rule = !(save.CurrentGameTheme() == GameTheme::Normal && save.currentLevelPack() == 1) ||
                         level >= GlobalSettings::pack1ShowFirstAdLevelNumber;
  if (GlobalSettings::AdsDisabled() || !ads) return false;
  // The order matters: asking for availability also asks the network for an advert.
  switch (action) {
    // Menu and restart ask for availability before they test the level, so even an early level
    // makes the request. The next-level case tests the level first and makes no request below
    // level 6.
    case LeaveAction::Menu:
      return ads->InterstitialAvailable() && level >= kFirstInterstitialLevel && pack1Rule && !showingRateMePrompt;
    case LeaveAction::Restart:
      // A restart straight after a crash never shows an advert; UpdateProgress keeps
      // crashedLastGame up to date.
      return ads->InterstitialAvailable() && level >= kFirstInterstitialLevel && !showingRateMePrompt && pack1Rule &&
             !crashedLastGame;
    case LeaveAction::NextLevel:
      return level >= kFirstInterstitialLevel && !ignoreInterstitial && ads->InterstitialAvailable() &&
             !showingRateMePrompt && pack1Rule;
  }
  return false;
}

// True means that an advert was requested and that the continuation now completes the exit, so the
// caller must not load a scene itself. False means that nothing was started and the caller goes on
// at once.
bool EndGameUI::InterstitialShown(LeaveAction action) {
  if (!InterstitialGateOpen(action, false)) return false;
  engine::LogLine("Attempting To show interstitial");
  void (EndGameUI::*continuation)() = action == LeaveAction::Menu      ? &EndGameUI::OnInterstitialOverMenu
                                      : action == LeaveAction::Restart ? &EndGameUI::OnInterstitialOverRestart
                                                                       : &EndGameUI::OnInterstitialOverNextLevel;
  AdsManager* ads = Ads();
  // Subscribed before the advert is shown, so that an event raised during the call is not missed.
  // Closing and failing lead to the same continuation, and the player gets on either way.
  ads->onInterstitialAdClosedEvent.Add(this, continuation);
  ads->onInterstitialAdFailEvent.Add(this, continuation);
  ads->ShowInterstitial();
  return true;
}

// Takes the continuation off both events, so that a close after a failure, or the reverse, cannot
// leave the level twice.
void EndGameUI::StopWaitingForInterstitial(void (EndGameUI::*continuation)()) {
  if (AdsManager* ads = adsManager.get()) {
    ads->onInterstitialAdClosedEvent.Remove(this, continuation);
    ads->onInterstitialAdFailEvent.Remove(this, continuation);
  }
}

void EndGameUI::OnInterstitialOverRestart() {
  StopWaitingForInterstitial(&EndGameUI::OnInterstitialOverRestart);
  AdsManager::HideBannerAd();
  engine::Engine::Get().LoadScene("SceneGame");
}

// Goes to StartNextLevel directly: startedShowingAd is still set here, and LoadNextLevel would
// return without doing anything.
void EndGameUI::OnInterstitialOverNextLevel() {
  StopWaitingForInterstitial(&EndGameUI::OnInterstitialOverNextLevel);
  StartNextLevel();
}

// Repeats the steps that DoMainMenuButtonClick takes when there is no advert; a change to one path
// belongs in the other as well.
void EndGameUI::OnInterstitialOverMenu() {
  StopWaitingForInterstitial(&EndGameUI::OnInterstitialOverMenu);
  GameSaveState::Instance().SetBackToLevelSelect();
  AdsManager::HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}

// The offer uses the key panel's place, so it stands only while that panel is hidden. The manager
// is asked last, after the win, the two stars and the level have been checked.
bool EndGameUI::RewardedHintOfferStands(bool didWin, int starCount) {
  const bool keyPanelHidden = !keyPanel || !keyPanel->activeSelf();
  // A test play from the level editor changes none of the real game's counters.
  if (!keyPanelHidden || !didWin || starCount < 2 || GlobalSettings::LoadingFromLevelEditor ||
      GameSaveState::Instance().currentGameLevel() < kFirstRewardedHintLevel)
    return false;
  AdsManager* ads = Ads();
  return ads && ads->ShouldShowRewardedHintOption() && ads->RewardedVideoAvailable();
}

// True means that this card is sliding away to make room for a try-pack dialog, and the caller
// must stop there. Closing that dialog leads on to the next level through
// GameDialogOnCloseButtonPressed.
bool EndGameUI::HasTriggeredPackPreviewNavigation() {
  PackPreviewOffers* offers = PackPreviewOffers::Installed();
  if (!offers) return false;
  GameSaveState& save = GameSaveState::Instance();
  PackPreviewNavigationType type = PackPreviewNavigationType::None;
  if (!offers->ShouldTriggerPreview(save.CurrentGameTheme(), save.currentLevelPack(), save.currentGameLevel(), type) ||
      type == PackPreviewNavigationType::None)
    return false;
  // Every type other than TryPyramid leads to the Multi theme, so a further preview type would
  // need its own case here.
  const GameTheme target = type == PackPreviewNavigationType::TryPyramid ? GameTheme::Temple : GameTheme::Multi;
  const LevelPack* pack = LevelPackManager::Instance().GetLevelPack(target, 1);
  // With no such pack, or one already unlocked, there is nothing to offer, and the preview is
  // flagged as done.
  if (!pack || !pack->IsLocked()) {
    offers->FlagHasTriggeredPreview(type);
    return false;
  }
  if (save.GetCurrentKeys() < pack->KeysToUnlock) return false;  // may stand again after a later level
  offers->FlagHasTriggeredPreview(type);
  // Both values are set before the slide starts; ShowDialogOnHideMenuComplete reads them when it
  // ends.
  showDialogOnHideMenuComplete = true;
  showDialogSetTypeOnHideMenuComplete = PackPreviewNavigationTypeToDialogSetType(type);
  HideMenu();
  return true;
}

// ---------------------------------------------------------------- the rewarded hint

void EndGameUI::TapRewardedHint() {
  TintButton(rewardedHintButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  GlobalSettings::PlaySound(buttonSound.get());
  // Only starts the video. The hint is granted in RewardedVideoHintRecieved, when the manager
  // raises its reward event.
  if (AdsManager* ads = Ads()) ads->ShowRewardedVideo();
}

// Adds the hint to the save state at once but leaves the counter text alone. ShowHintReward
// updates the display after rewardHintDelay, so leaving the card during the delay does not undo
// the grant.
void EndGameUI::RewardedVideoHintRecieved() {
  engine::LogLine("RECEIVED REWARD FUNCTION CALLED IN ENDGAME");
  if (AdsManager* ads = Ads()) ads->ResetRewardedHintTimer();
  GameSaveState& save = GameSaveState::Instance();
  // The addition saturates, so a count at the top of its range stays there instead of wrapping to
  // a negative number.
  save.SetCurrentHints(engine::SaturatingAdd(save.GetCurrentHints(), 1));
  if (engine::SdfText* t = hintCounter.get()) t->gameObject().SetActive(true);
  AnalyticsManager::LogEvent(AnalyticsManager::hintEarnedRewardedEndGame, std::nullopt);
  rewardingHint = true;
  if (magicDust && hintIcon) {
    magicDust->gameObject().SetActive(true);
    magicDust->SetPosition(hintIcon->position());
  }
  SetShown(rewardedHintButton, false);
  SetShown(rewardedHintButtonDisabled, true);
  // The delay starts from zero here; UpdateEndGame advances it while rewardingHint is set.
  rewardHintTimer = 0.0f;
}

void EndGameUI::ShowHintReward() {
  // Cleared first, so UpdateEndGame does not call this again in the next frame.
  rewardingHint = false;
  rewardHintTimer = 0.0f;
  SetShown(magicDust, false);
  SetText(hintCounter, std::to_string(GameSaveState::Instance().GetCurrentHints()));
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::Success);
  GlobalSettings::PlaySound(keyDingSound.get());
  TintButton(rewardedHintButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  if (engine::ParticleSystem* p = hintParticles.get()) p->Emit(50);
  if (engine::SdfText* t = rewardedHintTitle.get()) t->text = GameLanguage::LocalizedText("REWARDED");
  if (engine::SdfText* t = rewardedHintWatchAdText.get()) t->gameObject().SetActive(false);
  if (engine::SdfText* t = floatingHintText.get())
    if (auto* riser = t->GetComponent<FloatingTextRiser>()) riser->StartFloat();
}

// ---------------------------------------------------------------- frame step

void EndGameUI::UpdateEndGame(GameState currentGameState) {
  engine::Engine& e = engine::Engine::Get();

  // Comes before all the early returns below, so the reward still appears while the card slides or
  // after the hand-over.
  if (rewardingHint) {
    rewardHintTimer += e.time().deltaTime;
    if (rewardHintTimer > rewardHintDelay) ShowHintReward();
  }

  // After the hand-over the pack-complete card is the overlay that owns the key.
  const engine::Component* asker = this;
  if (showingEndGamePackCompleteUI && endGamePackCompleteUI) asker = endGamePackCompleteUI.get();
  if (UIHelpers::AndroidBackButtonHit(true, asker)) {
    engine::LogLine("Should be going to main menu from end game uI" + std::to_string(e.time().time));
    // During the camera move before a win opens the card nothing is filled in yet (nor is the
    // pack-complete card known): the press is acted on as the card opens.
    if (!initialised_) {
      backPressedBeforeOpen_ = true;
      return;
    }
    // On the pack-complete card the back key does what its button does, so leaving that way never
    // skips the unlocks.
    if (showingEndGamePackCompleteUI && endGamePackCompleteUI)
      endGamePackCompleteUI->DoMenuButtonClick();
    else
      DoMainMenuButtonClick();
    return;
  }

  // After the hand-over only the pack-complete card is stepped; this card's progress, stars, key
  // and taps stand still.
  if (showingEndGamePackCompleteUI) {
    if (EndGamePackCompleteUI* card = endGamePackCompleteUI.get()) card->UpdateEndGamePackComplete();
    return;
  }

  // The progress bar and the button lock run during the slide too, whereas stars, key and taps
  // wait until the card has arrived.
  UpdateProgress(currentGameState);
  if (rateMePromptIgnoreButtonCountDown > 0.0f) rateMePromptIgnoreButtonCountDown -= e.time().deltaTime;

  if (isMoving) {
    Slide();
    return;
  }
  // A card that has slid out stays active but no longer animates or takes taps.
  if (!isOnScreen) return;

  UpdateStars();
  UpdateKey();
  HandleTaps();
}

// Worked out afresh in each frame of the slide. Without a reference point the card's current
// position serves as the target. With a key or a hint offer the target is raised, to match the
// lift made in Initialise.
glm::vec3 EndGameUI::SlideTarget() const {
  glm::vec3 target = activePosReference ? activePosReference->position() : transform().position();
  if (keyAwarded || showRewardedHintPanel) target.y += raisedBy * transform().localScale.y;
  return PopupAnchorPoint(transform(), target);
}

// Serves both directions, chosen by isOnScreen. The weight uses the time left before this frame is
// subtracted, so the first frame draws the start of the slide.
void EndGameUI::Slide() {
  const float weight = SlideWeight(curTimeToMove, timeToMove);
  curTimeToMove -= engine::Engine::Get().time().deltaTime;
  const glm::vec3 target = SlideTarget();
  const glm::vec3 offScreen = OffScreenLeftOf(target);
  if (isOnScreen) {
    transform().SetPosition(LerpClamped(offScreen, target, weight));
    transform().SetRotation(glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), rotationToRotateTo, weight));
  } else {
    transform().SetPosition(LerpClamped(target, offScreen, weight));
  }
  if (curTimeToMove <= 0.0f) {
    // Sets the exact end position, so the resting place does not depend on how long the last frame
    // was.
    transform().SetPosition(isOnScreen ? target : offScreen);
    if (isOnScreen) transform().SetRotation(rotationToRotateTo);
    isMoving = false;
    // HideMenu has already released the input; the overlay entry itself goes only now, with the
    // card out of view.
    if (!isOnScreen) engine::Engine::Get().overlays().Remove(gameObject());
    if (rewardedHintButton) ResetAttentionEffects(rewardedHintButton->gameObject());
    // Runs after a slide-in as well, but does nothing unless a preview has asked for its dialog.
    ShowDialogOnHideMenuComplete();
  }
}

void EndGameUI::UpdateStars() {
  engine::GameObject* stars[] = {endGameStar1.get(), endGameStar2.get(), endGameStar3.get()};
  bool* flags[] = {&star1Anim, &star2Anim, &star3Anim};
  float* timers[] = {&curStar1Timer, &curStar2Timer, &curStar3Timer};
  const glm::vec3 full[] = {origStarScale1, origStarScale2, origStarScale3};
  for (int i = 0; i < 3; ++i) {
    if (!*flags[i]) continue;
    // Only the first star still to pop moves; the next waits until it has finished.
    const float t = *timers[i];
    *timers[i] -= engine::Engine::Get().time().deltaTime;
    if (*timers[i] > 0.0f) {
      if (stars[i]) stars[i]->transform().localScale = LerpClamped(glm::vec3(0.0f), full[i], SlideWeight(t, starTimer));
      return;
    }
    const int number = i + 1;
    ShowingStarIndex(number);
    if (stars[i]) stars[i]->transform().localScale = full[i];
    GlobalSettings::PlaySound(dingSound.get());
    *flags[i] = false;
    // Asked after this star's flag is cleared, so that the star does not count itself as still to
    // come.
    if (!AnyStarStillToPop() && !animatingKey) CheckRateMePrompt();
    // The burst on the offer comes with the last earned star: with three stars it skips the second
    // and fires on the third.
    if (number >= 2 && showRewardedHintPanel && number == starAchievedCount) {
      GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
      if (engine::ParticleSystem* p = rewardedHintButtonParticles.get()) p->Emit(90);
    }
    return;
  }
}

// Drops the key from its raised start to its rest place, then plays the landing effects once. It
// works with the time left before this frame's step, so the landing is handled in the frame after
// the timer has passed zero.
void EndGameUI::UpdateKey() {
  if (!keyAwarded || !menuWinState || !animatingKey) return;
  const float t = curTimeToAnimKey;
  if (keyProperObject) {
    engine::Transform& key = keyProperObject->transform();
    if (t >= 0.0f) {
      // With a timeToAnimKey of 1 and 0.5 left, the eased value is 0.125: the key has fallen 7.5
      // of its 60 units and is still 52.5 up.
      const float e = Cube(std::clamp(1.0f - t / timeToAnimKey, 0.0f, 1.0f));
      key.localPosition = LerpClamped(origKeyPosition + glm::vec3(0.0f, kKeyFlyHeight, 0.0f), origKeyPosition, e);
      key.localRotation = glm::slerp(randKeyRotation, origKeyRotation, e);
    } else {
      key.localPosition = origKeyPosition;
      key.localRotation = origKeyRotation;
    }
  }
  if (t < 0.0f) {
    animatingKey = false;
    if (engine::ParticleSystem* p = keyParticles.get()) p->Emit(50);
    if (FloatingTextRiser* riser = keyAddedText.get()) riser->StartFloat();
    SetText(keyNumText, KeyCountText());
    if (keyDingSound) GlobalSettings::PlaySound(keyDingSound.get());
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    if (!AnyStarStillToPop()) CheckRateMePrompt();
  }
  curTimeToAnimKey -= engine::Engine::Get().time().deltaTime;
}

// The first button hit takes the tap and the rest are not tested. The hint button counts only
// while the offer is up, the next button only after a win.
void EndGameUI::HandleTaps() {
  if (!engine::Engine::Get().input().GetMouseButtonDown(0)) return;
  if (rateMePromptIgnoreButtonCountDown > 0.0f) return;  // every button is locked alike
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, menuButton.get())) {
    DoMainMenuButtonClick();
  } else if (showRewardedHintPanel && UIHelpers::CheckInputHit(cam, rewardedHintButton.get())) {
    TapRewardedHint();
  } else if (UIHelpers::CheckInputHit(cam, restartButton.get())) {
    Restart();
  } else if (menuWinState && UIHelpers::CheckInputHit(cam, nextLevelButton.get())) {
    // Colour and sound come before the preview check, because a preview ends the tap there and the
    // button would otherwise give no response.
    PressedLook(nextLevelButton.get());
    if (HasTriggeredPackPreviewNavigation()) return;
    TintButton(nextLevelButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    LoadNextLevel(false);
  }
}

// ---------------------------------------------------------------- pack progress

void EndGameUI::SetProgress(GameTheme theme, int packNumber) {
  // A pack with no stars to earn, or one for which the counts stay zero, gets a target of 0
  // instead of a division by zero.
  int earned = 0, possible = 0;
  LevelPackManager::Instance().GetPackCompletionStars(theme, packNumber, earned, possible);
  targetProgressValue = possible > 0 ? static_cast<float>(earned) / static_cast<float>(possible) : 0.0f;
  // The target picks the pace: up to 0.2 the long wait and the slow speed, up to 0.6 the short
  // wait and the medium speed, above that the fast one. For example, 18 of 45 stars is 0.4 and
  // fills at medium speed.
  if (targetProgressValue <= 0.2f) {
    progressPreDisplayDelay = progressPreDisplayDelayLong;
    progressSpeed = progressSpeedSlow;
  } else {
    progressPreDisplayDelay = progressPreDisplayDelayShort;
    progressSpeed = targetProgressValue <= 0.6f ? progressSpeedMedium : progressSpeedFast;
  }
  currentProgressValue = 0.0f;
  progressPreDisplayTimer = 0.0f;
  // Starts at the full delay, so the ticker sounds as soon as the bar begins to fill instead of
  // one delay later.
  progressSfxTimer = progressSfxDelay;
  updatingProgress = true;
}

void EndGameUI::UpdateProgress(GameState currentGameState) {
  // Set ahead of the return below, because the restart gate needs it even when the bar has
  // finished.
  crashedLastGame = currentGameState == GameState::BallCrash;
  if (!updatingProgress) return;
  // After a crash the bar does not creep up: once the opening wait is over, it reaches the target
  // in a single step.
  if (crashedLastGame) currentProgressValue = targetProgressValue;

  const float dt = engine::Engine::Get().time().deltaTime;
  progressPreDisplayTimer += dt;
  // Until the wait is over the bar is held at zero and its text is empty.
  if (progressPreDisplayTimer <= progressPreDisplayDelay) {
    SetText(levelProgressText, "");
    if (ProgressBar* bar = levelProgressBar.get()) bar->SetValue(0.0f);
    return;
  }

  progressSfxTimer += dt;
  if (progressSfxTimer > progressSfxDelay) {
    progressSfxTimer -= progressSfxDelay;
    engine::AudioSource* ticker = progressTickerSound.get();
    // The sound loops, so it is started once and left alone while it plays; reaching the target
    // stops it.
    if (ticker && !ticker->isPlaying()) {
      ticker->loop = true;
      GlobalSettings::PlaySound(ticker);
    }
  }

  currentProgressValue += dt * progressSpeed;
  // Clamps the overshoot of the last step and ends the updates. The text and bar below are still
  // written once more with the final value.
  if (currentProgressValue >= targetProgressValue) {
    currentProgressValue = targetProgressValue;
    updatingProgress = false;
    if (engine::AudioSource* ticker = progressTickerSound.get()) ticker->Stop();
  }

  // Truncated to a whole percent; the small margin keeps 0.35 from reading 34 through float error.
  const int percent = static_cast<int>(static_cast<double>(currentProgressValue) * 100.0 + 1e-3);
  // The word follows the number only in English: 0.35 reads "35% COMPLETE" there and "35%" in the
  // other languages.
  const bool english = GameLanguage::SelectedLanguage() == Language::English;
  SetText(levelProgressText, std::to_string(percent) + (english ? "% COMPLETE" : "%"));
  if (ProgressBar* bar = levelProgressBar.get()) bar->SetValue(currentProgressValue);
}

// ---------------------------------------------------------------- leaving the level

void EndGameUI::PressedLook(engine::Transform* button) {
  TintButton(button, GlobalSettings::PopupButtonPressedColor.ToVec4());
  GlobalSettings::PlaySound(buttonSound.get());
}

// Makes the pack-complete card the active overlay. This card is moved far away rather than
// switched off, because its UpdateEndGame goes on driving the other card. With the first flag
// cleared, a later menu or next action does not hand over again.
void EndGameUI::HandOverToPackComplete() {
  shouldShowEndGamePackCompleteUI = false;
  showingEndGamePackCompleteUI = true;
  transform().SetPosition(glm::vec3(-999.0f));
  engine::OverlayStack& overlays = engine::Engine::Get().overlays();
  overlays.Remove(gameObject());
  if (EndGamePackCompleteUI* card = endGamePackCompleteUI.get()) overlays.Open(card->gameObject());
}

// Tries the ways out in order: the pack-complete card, a try-pack preview, an interstitial, and
// last the menu itself. The first that applies ends the call.
void EndGameUI::DoMainMenuButtonClick() {
  if (shouldShowEndGamePackCompleteUI) {
    HandOverToPackComplete();
    return;
  }
  AdsManager::HideBannerAd();
  PressedLook(menuButton.get());
  if (HasTriggeredPackPreviewNavigation()) return;
  // The flag stays set once an advert has started, so further presses neither start a second one
  // nor load the menu beneath it.
  if (!startedShowingAd && InterstitialShown(LeaveAction::Menu)) startedShowingAd = true;
  if (startedShowingAd) return;  // the advert's close or failure goes on to the menu
  GameSaveState::Instance().SetBackToLevelSelect();
  AdsManager::HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", true);
}

// Goes past the pack-complete card and the previews, since the same level is played again; only an
// advert can come in between.
void EndGameUI::Restart() {
  PressedLook(restartButton.get());
  if (!startedShowingAd && InterstitialShown(LeaveAction::Restart)) startedShowingAd = true;
  if (startedShowingAd) return;
  AdsManager::HideBannerAd();
  engine::Engine::Get().LoadScene("SceneGame");
}

// `ignoreInterstitial` is true when a closed try-pack dialog leads here, so no advert follows that
// dialog. A waiting pack-complete card still comes first.
void EndGameUI::LoadNextLevel(bool ignoreInterstitial) {
  if (shouldShowEndGamePackCompleteUI) {
    HandOverToPackComplete();
    return;
  }
  // Next waits for a pending advert like restart and menu do, so a second tap cannot start the
  // next level under it.
  if (startedShowingAd) return;
  if (!ignoreInterstitial && InterstitialShown(LeaveAction::NextLevel)) {
    startedShowingAd = true;
    return;
  }
  StartNextLevel();
}

void EndGameUI::StartNextLevel() {
  GameSaveState& save = GameSaveState::Instance();
  // Finishing level 1 of a previewed pack goes on to level 2; finishing level 2 returns to the
  // menu.
  if (GlobalSettings::PreviewMode && save.currentGameLevel() >= 2) {
    // A previewed pack offers its first two levels, then the menu again.
    AdsManager::HideBannerAd();
    GlobalSettings::RedirectToScene("SceneMenu", true);
    return;
  }
  // The same scene is loaded for each level, so the raised number is what makes it the next one;
  // Restart loads it with the number unchanged. It must be raised before the load.
  save.currentGameLevel(save.currentGameLevel() + 1);
  engine::Engine::Get().LoadScene("SceneGame");
}

// Starts the slide out, which Slide carries on in the following frames. The reward subscription
// goes first, so a video that ends later no longer reaches this card.
void EndGameUI::HideMenu() {
  if (AdsManager* ads = rewardSource_.get()) ads->onRewardedVideoAdRewardedEvent.Remove(this, &EndGameUI::RewardedVideoHintRecieved);
  rewardSource_ = {};
  rewardSubscribed_ = false;
  // Slide uses the same timer in both directions, so it needs its full time again before the
  // direction is reversed.
  curTimeToMove = timeToMove;
  isOnScreen = false;
  isMoving = true;
  // The card beneath (or the try-pack card to come) takes the input while this one slides away.
  engine::Engine::Get().overlays().Release(gameObject());
}

void EndGameUI::ShowDialogOnHideMenuComplete() {
  if (!showDialogOnHideMenuComplete) return;
  // Cleared before the dialog opens, so one request shows one dialog.
  showDialogOnHideMenuComplete = false;
  // Every try-pack card offers its close X, and closing it goes on to the next level.
  if (GameDialog* dialog = gameDialog.get()) dialog->ShowDialog(showDialogSetTypeOnHideMenuComplete, true);
}

// Closing any other kind of dialog leaves the card as it is; only the two try-pack dialogs lead on
// to the next level.
void EndGameUI::GameDialogOnCloseButtonPressed(DialogSetType dialogType) {
  if (dialogType == DialogSetType::TryMultiBall || dialogType == DialogSetType::TryPyramid) LoadNextLevel(true);
}
