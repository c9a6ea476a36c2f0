// The reward shops' shared panel and the hint shop.
#include "play/shop_game_ui.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/device/vk_utils.h"
#include "platform/rewarded/rewarded_video_source.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/game_controller.h"
#include "play/popup_slide.h"

namespace {

// Runs a panel that slides in, plays a rewarded video on request and pays out when the reward
// event arrives, with the hint shop as the concrete case. Initialise subscribes to the reward,
// pauses the game and starts the slide; UpdateShop then has to be called every frame, since it
// moves the panel, reads presses and finishes the closing. The base class keeps the order of steps
// and calls virtual hooks for the counter, the grant and the first layout. Stock lives in
// GameSaveState, and the labels are only copies of it that are refreshed at set moments. Flying
// icons run separately, from Update.
constexpr glm::vec4 kWaitingGrey{0.7f, 0.7f, 0.7f, 1.0f};

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// ---- shared panel ----

ShopMenuHost* RewardShopPanel::Host() const { return menuController.get(); }

void RewardShopPanel::PressFeedback() {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(buttonSound.get());
}

// rewardSubscribed_ mirrors whether the handlers are attached, so opening the panel twice in a row
// does not add them twice, which would pay out two grants for one video. Without an adManager the
// flag stays as it was.
void RewardShopPanel::SubscribeReward(bool on) {
  RewardedVideoSource* videos = adManager.get();
  if (!videos || on == rewardSubscribed_) return;
  rewardSubscribed_ = on;
  if (on) {
    videos->onRewardedVideoAdRewardedEvent.Add(this, &RewardShopPanel::RewardedVideoRecieved);
    videos->onRewardedVideoAdShowFailedEvent.Add(this, &RewardShopPanel::OnVideoFailed);
  } else {
    videos->onRewardedVideoAdRewardedEvent.Remove(this, &RewardShopPanel::RewardedVideoRecieved);
    videos->onRewardedVideoAdShowFailedEvent.Remove(this, &RewardShopPanel::OnVideoFailed);
  }
}

void RewardShopPanel::RewardedVideoRecieved() { Grant(); }

void RewardShopPanel::OnVideoFailed(std::string /*error*/) {
  ResumeMusicAfterFailedVideo(adManager.get(), GlobalSettings::MusicEnabled());
}

void RewardShopPanel::StartDelayedRefresh() {
  refreshWithDelay = true;
  refreshTimer = 0.0f;
}

// The button gets its normal colour before RefreshWaitingForVideo, which may paint it grey; in the
// other order the grey would be lost. The game is paused here and released only when the slide out
// ends in UpdateShop.
void RewardShopPanel::Initialise() {
  BeginOpening();
  SubscribeReward(true);
  refreshWithDelay = false;
  TintButton(VideoButton(), GlobalSettings::PopupButtonColor.ToVec4());
  RefreshCount();
  if (GameController* game = gameController.get()) game->PauseGame();
  curTimeToMove = timeToMove;
  isOnScreen = true;
  isMoving = true;
  engine::Engine::Get().overlays().Open(gameObject());
  if (darkOverlay) darkOverlay->ShowOverlay();
  RefreshWaitingForVideo();
  // FirstOpening places items against the screen corners, so the panel stands at its on-screen
  // anchor while it runs and is then put back for the slide. It must run only once, because the
  // hint shop multiplies its label's scale by 0.7 there and a second pass would leave 0.49.
  if (!placedCloseButton) {
    const glm::vec3 remembered = transform().position();
    if (activePosReference) transform().SetPosition(activePosReference->position());
    FirstOpening();
    transform().SetPosition(remembered);
    placedCloseButton = true;
  }
  EndOpening();
}

// A missing adManager counts as waiting too, but then there is no event to subscribe to.
// availabilitySubscribed_ lets this run at each opening and after each video press without
// attaching the handler twice.
void RewardShopPanel::RefreshWaitingForVideo() {
  RewardedVideoSource* videos = adManager.get();
  waitingForVideoToLoad = !(videos && videos->RewardedVideoAvailable());
  if (!waitingForVideoToLoad) {
    Show(videoLoadingSymbol, false);
    Show(playVideoIcon, true);
    return;
  }
  Show(videoLoadingSymbol, true);
  Show(playVideoIcon, false);
  TintButton(VideoButton(), kWaitingGrey);
  if (videos && !availabilitySubscribed_) {
    videos->onRewardedVideoAvailabilityChangedEvent.Add(this, &RewardShopPanel::OnRewardedVideoAvailable);
    availabilitySubscribed_ = true;
  }
}

// Loss of a video is ignored here. The first true ends the waiting look and detaches the handler,
// and the next RefreshWaitingForVideo that finds no video attaches it again.
void RewardShopPanel::OnRewardedVideoAvailable(bool available) {
  if (!available) return;
  Show(videoLoadingSymbol, false);
  Show(playVideoIcon, true);
  waitingForVideoToLoad = false;
  TintButton(VideoButton(), GlobalSettings::PopupButtonColor.ToVec4());
  if (RewardedVideoSource* videos = adManager.get(); videos && availabilitySubscribed_)
    videos->onRewardedVideoAvailabilityChangedEvent.Remove(this, &RewardShopPanel::OnRewardedVideoAvailable);
  availabilitySubscribed_ = false;
}

void RewardShopPanel::UpdateShop() {
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  // Tested ahead of the slide, so a shop whose dialog owns the back key can be closed while it is
  // still moving. The other kind reads the key further down, once the panel stands still.
  if (backKeyOwnedByDialog_ && UIHelpers::CurrentDialogActive == ownDialog_ && UIHelpers::AndroidBackButtonHit(false, this)) {
    OnBackButton();
    return;
  }
  if (waitingForVideoToLoad) {
    if (videoLoadingSymbol) videoLoadingSymbol->transform().Rotate({0.0f, 0.0f, dt * -100.0f});
  } else {
    Show(playVideoIcon, true);
  }
  if (refreshWithDelay) {
    refreshTimer += dt;
    if (refreshTimer > refreshDelay) {
      refreshTimer = 0.0f;
      refreshWithDelay = false;
      RefreshCount();
    }
  }
  if (isMoving) {
    // Leaving the overlay stack and resuming the game wait for the end of the slide out, so the
    // owner has to keep calling this after HideMenu or the game stays paused.
    if (StepPopupSlide(transform(), activePosReference.get(), curTimeToMove, timeToMove, isOnScreen, dt)) {
      if (!isOnScreen) {
        engine::Engine::Get().overlays().Remove(gameObject());
        if (GameController* game = gameController.get()) game->UnPauseGame();
      }
      isMoving = false;
      OnSlideEnded();
    }
    return;
  }
  if (!isOnScreen) return;
  const bool pressed = e.input().GetMouseButtonDown(0);
  const bool backKey = !backKeyOwnedByDialog_ && UIHelpers::AndroidBackButtonHit(true, this);
  if (!pressed && !backKey) return;
  engine::Camera* camera = engine::Camera::main();
  // The video button is tested first, so if it is pressed in the same frame as the back key, the
  // video is shown and the panel stays open.
  if (pressed && UIHelpers::CheckInputHit(camera, VideoButton())) {
    PressVideoButton();
  } else if (backKey || (pressed && UIHelpers::CheckInputHit(camera, backButton.get()))) {
    OnBackButton();
  }
}

void RewardShopPanel::PressVideoButton() {
  if (ignoreVideoPressWhileWaiting_ && waitingForVideoToLoad) return;
  PressFeedback();
  // Checked before the tint, so a press without a connection shows the alert and leaves the
  // button's colour alone.
  if (!VKUtils::HasInternet()) {
    AlertDialogUtil::ShowAlert("", GameLanguage::LocalizedText("No Internet"), GameLanguage::LocalizedText("OK"));
    return;
  }
  TintButton(VideoButton(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  if (ignoreVideoPressWhileWaiting_) engine::LogLine("AD MANAGER ADDITION NEEDED HERE");
  if (RewardedVideoSource* videos = adManager.get()) videos->ShowRewardedVideo();
  // Asked again after the show call, because availability may have changed by then. If no video is
  // ready, the waiting grey replaces the pressed colour.
  RefreshWaitingForVideo();
  engine::LogLine("Pressed ShowVideo");
  if (GameController* game = gameController.get()) {
    const std::string stock = std::to_string(GameSaveState::Instance().GetCurrentHints());
    if (game->hintText) game->hintText->text = stock;
    if (game->hintTextIpad) game->hintTextIpad->text = stock;
  }
}

// All icons leave together, and the stagger comes from longer flight times. With the default
// timings, 4 icons take 0.2, 0.4, 0.6 and 0.8 seconds, while 20 take 0.1 seconds plus 0.05 for
// each one before them, the last landing after 1.05. A single icon takes 0.5. A count below 1
// changes nothing.
void RewardShopPanel::InitParticles(const engine::GameObject& image, int n, glm::vec3 start, glm::vec3 end) {
  if (n < 1) return;
  const float count = static_cast<float>(n);
  const float a = n == 1 ? 0.5f : std::min(timeToMoveParticles / count, 0.2f);
  const float b = std::min(particleIntervalDelay / count, 0.2f);
  engine::LogLine("adjustedTimeToMoveParticles:" + std::to_string(a));
  startParticlePos = start;
  endParticlePos = end;
  particles.clear();
  particleTimes.clear();
  currentParticleTimes.clear();
  for (int i = 0; i < n; ++i) {
    engine::GameObject& copy = scene().Instantiate(image, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.transform().localScale = glm::vec3(0.4f);
    PrepareIcon(copy);
    copy.SetActive(true);
    particles.push_back(&copy);
    particleTimes.push_back(a + static_cast<float>(i) * b);
    currentParticleTimes.push_back(particleTimes.back());
  }
  numberOfParticles = n;
  particlesCompleted = 0;
  movingParticles = true;
}

void RewardShopPanel::UpdateParticles() {
  const float dt = engine::Engine::Get().time().deltaTime;
  bool inFlight = false;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    if (currentParticleTimes[i] <= 0.0f) continue;
    const float r = currentParticleTimes[i];
    currentParticleTimes[i] -= dt;
    if (currentParticleTimes[i] <= 0.0f) {
      particles[i]->SetActive(false);
      ++particlesCompleted;
      // Stock already holds the whole reward, so the icons still to land are taken off: with a
      // stock of 5 after a gain of 3, the landings show 3, 4 and 5.
      ShowCount(engine::SaturatingAdd(Stock(), particlesCompleted - numberOfParticles));
      GlobalSettings::PlaySound(dingSound.get());
    } else {
      inFlight = true;
      particles[i]->transform().SetPosition(LerpClamped(startParticlePos, endParticlePos, 1.0f - r / particleTimes[i]));
    }
  }
  // inFlight is set only by icons still moving after this frame's step, so the batch ends in the
  // same frame as its last landing.
  if (!inFlight) {
    movingParticles = false;
    OnAllIconsLanded();
  }
}

void RewardShopPanel::Update() {
  if (movingParticles) UpdateParticles();
}

// ---- hint shop ----

int ShopGameUI::Stock() const { return GameSaveState::Instance().GetCurrentHints(); }

void ShopGameUI::ShowCount(int count) {
  if (engine::SdfText* t = hintText.get()) t->text = std::to_string(count);
}

void ShopGameUI::RefreshCurrentHints() { ShowCount(Stock()); }

void ShopGameUI::BeginOpening() {
  engine::LogLine(
      std::string("CCCCCCCCCCCCCCCCCCCCCCCCCCC INITIALISING HINT SHOP HERE CCCCCCCCCCCCCCCCCCCCCCCCCCC isOnGameMenu:") +
      (isOnGameMenu ? "True" : "False"));
}

void ShopGameUI::EndOpening() {
  if (engine::SdfText* label = freeHintVideoButtonText.get()) label->text = GameLanguage::LocalizedText("VIDEO");
}

void ShopGameUI::FirstOpening() {
  engine::Camera* camera = engine::Camera::main();
  if (isOnGameMenu) {
    engine::LogLine("IS ON GAME MENU HERE");
    GameSaveState& save = GameSaveState::Instance();
    AnalyticsManager::LogEvent(AnalyticsManager::hintPurchasePopupInGame,
                               AnalyticsManager::EventParameters{{"level", save.currentGameLevel()},
                                                                 {"pack", save.currentLevelPack()},
                                                                 {"theme", static_cast<int>(save.CurrentGameTheme())}});
    if (engine::SdfText* t = hintText.get()) {
      t->transform().localScale *= 0.7f;
      if (camera)
        UIHelpers::SetTransformRelativeToCornerPerspective(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.625f, 0.25f, -2.0f,
                                                           t->transform(), *camera);
    }
  } else {
    engine::LogLine("IS ON MAIN MENU HERE, SETTING RELATIVE");
    AnalyticsManager::LogEvent(AnalyticsManager::hintPurchasePopupMenu, AnalyticsManager::EventParameters{});
    if (engine::SdfText* t = hintText.get(); t && camera)
      UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.925f, 0.37f, t->transform(),
                                              *camera);
  }
}

// With no time left, the next slide step puts the panel at its off-screen point at once, and that
// step also resumes the game. The reward handlers go first, so a reward event after closing no
// longer reaches Grant.
void ShopGameUI::HideMenu() {
  SubscribeReward(false);
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  curTimeToMove = 0.0f;
  isOnScreen = false;
  isMoving = true;
  engine::Engine::Get().overlays().Release(gameObject());
  // isOnGameMenu is true in the play scene, despite its name, so theme select comes back only for
  // a shop opened from the main menu.
  if (!isOnGameMenu)
    if (ShopMenuHost* host = Host()) host->MoveThemeSelectIn(0.3f);
}

// HideMenu leaves the dark overlay alone, so it is hidden here; code that calls HideMenu directly
// has to see to the overlay itself.
void ShopGameUI::OnBackButton() {
  if (darkOverlay) darkOverlay->HideOverlay();
  RefreshCurrentHints();
  PressFeedback();
  HideMenu();
}

void ShopGameUI::OnSlideEnded() { RefreshCurrentHints(); }

// The stock is raised first because the labels and the landing icon read it back. The shop's own
// counter keeps the old number until the icon lands after 0.5 seconds, and the delayed refresh
// sets it again after about 1 second, which also covers a scene without hintObject.
void ShopGameUI::Grant() {
  engine::LogLine("RECEIVED REWARD FUNCTION CALLED IN SHOP");
  GameSaveState& save = GameSaveState::Instance();
  save.SetCurrentHints(engine::SaturatingAdd(save.GetCurrentHints(), packHints[0]));
  GlobalSettings::PlaySoundDelayed(dingSound.get(), 1.0f);
  // Takes back the pressed colour, but only when another video is ready; otherwise the button
  // keeps its waiting grey until one becomes available.
  if (!waitingForVideoToLoad) TintButton(VideoButton(), GlobalSettings::PopupButtonColor.ToVec4());
  AnalyticsManager::LogEvent(AnalyticsManager::hintEarnedRewarded, std::nullopt);
  if (GameController* game = gameController.get()) {
    const std::string stock = std::to_string(save.GetCurrentHints());
    if (game->hintText) game->hintText->text = stock;
    if (game->hintTextIpad) game->hintTextIpad->text = stock;
  }
  if (engine::Transform* icon = hintObject.get()) {
    const glm::vec3 from = VideoButton() ? VideoButton()->position() : icon->position();
    InitParticles(icon->gameObject(), 1, from, icon->position());
  }
  StartDelayedRefresh();
}
