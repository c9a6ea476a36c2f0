// EndGameUI: the result card. The win form shows the moves, the stars popping in one by one, a key
// flying in and the pack's progress; the loss form says try again. Its buttons leave the level:
// menu, restart and next, and after a pack's last level it hands over to the pack-complete card.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"
#include "play/dialog_set_type.h"
#include "play/game_state.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SdfText;
}  // namespace engine

class AdsManager;
class EndGamePackCompleteUI;
class FloatingTextRiser;
class GameDialog;
class ProgressBar;
class RatePromptScreen;

class EndGameUI : public engine::Component {
 public:
  // ---- set in the scene ----
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<AdsManager> adsManager;  // looked up in the scene when left empty
  engine::Ref<GameDialog> gameDialog;
  engine::Ref<RatePromptScreen> rateMePrompt;  // may be empty: then the prompt is never due
  engine::Ref<engine::ParticleSystem> keyParticles;
  engine::Ref<engine::ParticleSystem> hintParticles;
  engine::Ref<engine::ParticleSystem> rewardedHintButtonParticles;
  engine::Ref<FloatingTextRiser> keyAddedText;
  engine::Ref<engine::GameObject> endGameStar1, endGameStar2, endGameStar3;
  engine::Ref<engine::Transform> menuButton;
  engine::Ref<engine::Transform> restartButton;
  engine::Ref<engine::Transform> nextLevelButton;
  engine::Ref<engine::Transform> rewardedHintButton;
  engine::Ref<engine::Transform> rewardedHintButtonDisabled;
  engine::Ref<engine::Transform> magicDust;
  engine::Ref<engine::Transform> hintIcon;
  engine::Ref<engine::SdfText> floatingHintText;
  engine::Ref<engine::SdfText> rewardedHintTitle;
  engine::Ref<engine::SdfText> rewardedHintText;
  engine::Ref<engine::SdfText> rewardedHintWatchAdText;
  engine::Ref<engine::SdfText> hintCounter;
  engine::Ref<engine::SdfText> titleText;
  engine::Ref<engine::SdfText> targetMovesText;
  engine::Ref<engine::SdfText> moveCountText;
  engine::Ref<engine::SdfText> moveCountTextShadow;
  engine::Ref<engine::SdfText> keyNumText;
  engine::Ref<engine::SdfText> levelProgressText;
  engine::Ref<engine::AudioSource> buttonSound, dingSound, keyDingSound, progressTickerSound;
  engine::Ref<engine::GameObject> buttonsPanel, keyPanel, rewardedHintPanel;
  engine::Ref<engine::GameObject> keyProperObject;
  engine::Ref<ProgressBar> levelProgressBar;
  float raisedBy = 3.0f;  // how much higher the card sits when the key or the offer shows (scene)

  // Raised with 1, 2, 3 as each star finishes popping in.
  engine::Event<int> ShowingStarIndex;

  // ---- slide ----
  float timeToMove = 0.4f;
  float curTimeToMove = 0.0f;
  bool isOnScreen = false;
  bool isMoving = false;
  glm::quat rotationToRotateTo{1.0f, 0.0f, 0.0f, 0.0f};

  // ---- stars ----
  float starTimer = 0.3f;
  bool star1Anim = false, star2Anim = false, star3Anim = false;
  float curStar1Timer = 0.0f, curStar2Timer = 0.0f, curStar3Timer = 0.0f;
  glm::vec3 origStarScale1{1.0f}, origStarScale2{1.0f}, origStarScale3{1.0f};
  int starAchievedCount = 0;

  // ---- key ----
  bool keyAwarded = false;  // decided at the start step, before the win claims the key
  bool animatingKey = false;
  float timeToAnimKey = 0.7f;
  float curTimeToAnimKey = 0.0f;
  glm::vec3 origKeyPosition{0.0f};
  glm::quat origKeyRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat randKeyRotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool menuWinState = false;
  float rateMePromptIgnoreButtonCountDown = -1.0f;
  bool showingRateMePrompt = false;
  glm::vec4 buttonDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec3 buttonsPanelStartPosition{0.0f};
  glm::vec3 keyPanelStartPosition{0.0f};
  bool showRewardedHintPanel = false;
  bool rewardingHint = false;
  float rewardHintTimer = 0.0f;
  float rewardHintDelay = 0.5f;

  // ---- leaving ----
  bool startedShowingAd = false;
  bool showDialogOnHideMenuComplete = false;
  DialogSetType showDialogSetTypeOnHideMenuComplete = DialogSetType::None;
  bool shouldShowEndGamePackCompleteUI = false;
  bool showingEndGamePackCompleteUI = false;
  engine::Ref<EndGamePackCompleteUI> endGamePackCompleteUI;

  // ---- pack progress ----
  bool updatingProgress = false;
  float targetProgressValue = 0.0f;
  float currentProgressValue = 0.0f;
  float progressSpeed = 0.0f;
  float progressPreDisplayTimer = 0.0f;
  float progressPreDisplayDelay = 0.0f;
  float progressSfxTimer = 0.0f;
  float progressPreDisplayDelayShort = 0.4f;
  float progressPreDisplayDelayLong = 0.5f;
  float progressSfxDelay = 0.04f;
  float progressSpeedSlow = 0.5f;
  float progressSpeedMedium = 0.8f;
  float progressSpeedFast = 1.3f;
  bool crashedLastGame = false;

  // Fills and opens the card. A repeated call for the same result only fills the texts again:
  // the slide, the stars, the key, the progress fill and a hand-over already made are kept.
  void Initialise(bool didWin, EndGamePackCompleteUI* endGamePackComplete, glm::quat wantedRotation, int levelMinMoves,
                  int moveCount, int starCount);
  // The card's frame step; the controller calls it every frame in BallCrash and Finish.
  void UpdateEndGame(GameState currentGameState);

  bool ShouldShowRateMePrompt() const;
  void CheckRateMePrompt();
  void SetProgress(GameTheme theme, int packNumber);
  void UpdateProgress(GameState currentGameState);

  // The menu action (menu button and back key).
  void DoMainMenuButtonClick();
  void LoadNextLevel(bool ignoreInterstitial);
  bool HasTriggeredPackPreviewNavigation();
  void HideMenu();
  void ShowDialogOnHideMenuComplete();
  void GameDialogOnCloseButtonPressed(DialogSetType dialogType);
  // The advert manager's rewarded event: one hint for the video.
  void RewardedVideoHintRecieved();
  void OnInterstitialOverRestart();
  void OnInterstitialOverNextLevel();
  void OnInterstitialOverMenu();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class LeaveAction { Menu, Restart, NextLevel };

  void Prepare();
  void LayOutLoseForm();
  AdsManager* Ads();
  void ShowHintReward();
  void TapRewardedHint();
  void StopWaitingForInterstitial(void (EndGameUI::*continuation)());
  void Slide();
  void UpdateStars();
  void UpdateKey();
  void HandleTaps();
  void Restart();
  void StartNextLevel();
  void HandOverToPackComplete();
  void PressedLook(engine::Transform* button);
  bool InterstitialShown(LeaveAction action);
  bool InterstitialGateOpen(LeaveAction action, bool ignoreInterstitial);
  bool RewardedHintOfferStands(bool didWin, int starCount);
  bool AnyStarStillToPop() const { return star1Anim || star2Anim || star3Anim; }
  glm::vec3 SlideTarget() const;

  bool prepared_ = false;
  bool initialised_ = false;
  bool backPressedBeforeOpen_ = false;  // the back key during the camera move, acted on when the card opens
  bool rewardSubscribed_ = false;
  engine::Ref<AdsManager> rewardSource_;
  engine::Ref<GameDialog> subscribedDialog_;
};
