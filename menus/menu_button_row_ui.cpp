// The menu button row: layout, presses, the gift button's states and the sign-in tint.
#include "menus/menu_button_row_ui.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "menus/attention_effects.h"
#include "menus/rate_prompt.h"
#include "play/button_tint.h"
#include "play/language_menu_ui.h"
#include "play/settings_menu_ui.h"
#include "play/ui_helpers.h"
#include "platform/device/android_performance_quality.h"

namespace {

// The gift button shows only when the next gift is at most this far off.
constexpr int kMysteryBoxMinTimeToShowOnMenu = 14400;
constexpr float kWiggleDegrees = 5.0f;

void Show(const engine::Ref<engine::Transform>& t, bool on) {
  if (engine::Transform* x = t.get()) x->gameObject().SetActive(on);
}
bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject().activeSelf(); }

}  // namespace

void MenuButtonRowUI::Start() {
  if (runsOnItsOwn) SetUpRow();
}

void MenuButtonRowUI::SetUpRow() {
  firstLoad = GlobalSettings::CheckIsFirstTimeLoad();
  TintAchievements();
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  GlobalSettings::ResumeMusic(menuMusic.get());
  Show(achievmentButtonIOS, false);
  Show(achievmentButtonAndroid, true);
  showAndroidAchievementsButton = GlobalSettings::AndroidPerformanceQuality() == AndroidPerformanceQuality::High;
  if (showAndroidAchievementsButton && GlobalSettings::AutoGamePlayServicesLogin() &&
      gameServices.checkAndroidGameServicesLogin)
    gameServices.checkAndroidGameServicesLogin();
  LayOutRow();

  if (const engine::Camera* cam = engine::Camera::main()) {
    const float margin = GlobalSettings::IsIphoneXAspect() ? 0.5f : 1.0f;
    for (engine::Transform* t : {mysteryBoxButton.get(), mysteryBoxText ? &mysteryBoxText->transform() : nullptr})
      if (t) UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::SIDE_RIGHT, margin, 0.0f, *t, *cam);
  }
  if (mysteryBoxButton) origMysteryBoxRotation = mysteryBoxButton->rotation();
  if (mysteryBoxExclamation) exclamationOrigScale = mysteryBoxExclamation->localScale;
  CheckToShowMysteryBox();
}

void MenuButtonRowUI::LayOutRow() {
  const bool tablet = GlobalSettings::IsIpadAspect();
  if (showAndroidAchievementsButton) {
    if (!tablet) return;  // the scene's places
    const std::pair<engine::Transform*, float> shifts[] = {
        {shopButton.get(), -0.5f}, {achievmentButtonAndroid.get(), -0.2f}, {ratingsButton.get(), 0.2f},
        {settingsButton.get(), 0.5f}};
    for (auto [t, dx] : shifts)
      if (t) t->SetPosition(t->position() + glm::vec3(dx, 0.0f, 0.0f));
    return;
  }
  Show(achievmentButtonAndroid, false);
  engine::Transform* ratings = ratingsButton.get();
  const engine::Camera* cam = engine::Camera::main();
  if (!ratings || !cam) return;
  UIHelpers::SetTransformRelativeToCenter(0.0f, 0.5f, *ratings, *cam, 0.0f);
  const float gap = tablet ? 1.8f : 1.4f;
  const glm::vec3 centre = ratings->position();
  if (settingsButton) settingsButton->SetPosition(centre + glm::vec3(gap, 0.0f, 0.0f));
  if (shopButton) shopButton->SetPosition(centre - glm::vec3(gap, 0.0f, 0.0f));
}

void MenuButtonRowUI::TintAchievements() {
  const bool signedIn = gameServices.isAuthenticated && gameServices.isAuthenticated();
  TintButton(achievmentButtonAndroid.get(), signedIn ? achievementButtonActiveColor : achievementButtonInactiveColor);
}

void MenuButtonRowUI::ShowExclamationPopIn() {
  engine::Transform* mark = mysteryBoxExclamation.get();
  if (!mark || mark->gameObject().activeSelf()) return;
  mark->gameObject().SetActive(true);
  mark->localScale = glm::vec3(0.0f);
  curTimeToShowExclamation = timeToShowExclamation;
}

void MenuButtonRowUI::CheckToShowMysteryBox() {
  const int a = GlobalSettings::CheckMysteryBoxTimePassed();
  engine::GameObject* text = mysteryBoxText ? &mysteryBoxText->gameObject() : nullptr;
  if (a > kMysteryBoxMinTimeToShowOnMenu || firstLoad) {
    notShowingMysteryBox = true;
    Show(mysteryBoxButton, false);
    if (text) text->SetActive(false);
    Show(mysteryBoxExclamation, false);
    return;
  }
  notShowingMysteryBox = false;
  Show(mysteryBoxButton, true);
  if (text) text->SetActive(true);
  if (a > 0) {
    Show(mysteryBoxExclamation, false);
    if (mysteryBoxText) mysteryBoxText->text = GlobalSettings::GetTimeLeftString();
  } else {
    ShowExclamationPopIn();
    if (mysteryBoxText) mysteryBoxText->text.clear();
  }
}

void MenuButtonRowUI::UpdateMysteryBox(float dt) {
  if (notShowingMysteryBox || !Shown(mysteryBoxButton)) return;
  const int a = GlobalSettings::CheckMysteryBoxTimePassed();

  if (engine::Transform* mark = mysteryBoxExclamation.get();
      mark && mark->gameObject().activeSelf() && curTimeToShowExclamation > 0.0f) {
    const float c = curTimeToShowExclamation;
    curTimeToShowExclamation -= dt;
    const float r = c / timeToShowExclamation;
    mark->localScale = curTimeToShowExclamation > 0.0f ? exclamationOrigScale * (1.0f - r * r) : exclamationOrigScale;
  }

  if (a < 1) {
    engine::Transform& button = *mysteryBoxButton;
    if (mysteryBoxJiggling && curMysteryBoxTimeJiggle > 0.0f) {
      const float p = 1.0f - curMysteryBoxTimeJiggle / mysteryBoxTimeJiggle;
      button.SetRotation(WiggleRotation(origMysteryBoxRotation, p, kWiggleDegrees));
    } else if (mysteryBoxJiggling) {
      curMysteryBoxTimeJiggle = mysteryBoxTimeJiggle;
      button.SetRotation(origMysteryBoxRotation);
      mysteryBoxJiggling = false;
    } else if (curMysteryBoxTimeJiggle <= 0.0f) {
      curMysteryBoxTimeJiggle = mysteryBoxTimeJiggle;
      mysteryBoxJiggling = true;
    }
    curMysteryBoxTimeJiggle -= dt;
  }

  if (mysteryBoxText && mysteryBoxText->gameObject().activeSelf()) {
    if (a > 0) {
      mysteryBoxText->text = GlobalSettings::GetTimeLeftString();
    } else {
      ShowExclamationPopIn();
      mysteryBoxText->text.clear();
    }
  }
}

void MenuButtonRowUI::PressFeedback() {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(buttonSound.get());
}

bool MenuButtonRowUI::HandlePress() {
  const engine::Camera* cam = engine::Camera::main();
  auto hit = [&](const engine::Ref<engine::Transform>& b) {
    if (!Shown(b) || !UIHelpers::CheckInputHit(cam, b.get())) return false;
    PressFeedback();
    return true;
  };
  if (hit(shopButton)) {
    ShowRow(false);
    if (onShopPressed) onShopPressed();
  } else if (hit(settingsButton)) {
    ShowRow(false);
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuSettings;
    if (SettingsMenuUI* settings = settingsUI.get()) settings->Initialise(true);
  } else if (hit(achievmentButtonIOS) || hit(achievmentButtonAndroid)) {
    if (gameServices.showAchievements) gameServices.showAchievements();
  } else if (hit(ratingsButton)) {
    ShowRow(false);
    if (RateMePrompt* prompt = rateMeMenu.get()) prompt->Initialise(true);
  } else if (hit(mysteryBoxButton)) {
    if (menuMusic) GlobalSettings::lastMusicPlayPosition = menuMusic->timeSamples();
    engine::Engine::Get().LoadScene("SceneMysteryBox");
  } else {
    return false;
  }
  return true;
}

void MenuButtonRowUI::OnAndroidPlayerAuthenticated(bool /*isAuth*/) {
  const bool signedIn = gameServices.isAuthenticated && gameServices.isAuthenticated();
  if (signedIn) wasLoggedIntoGameCenterThisSession = true;
  GlobalSettings::SetAutoGamePlayServicesLogin(signedIn);
  TintAchievements();
}

bool MenuButtonRowUI::CheckIfHasLoggedOutOfGameCenter() {
  const bool signedIn = gameServices.isAuthenticated && gameServices.isAuthenticated();
  if (!wasLoggedIntoGameCenterThisSession || signedIn) return false;
  GlobalSettings::SetAutoGamePlayServicesLogin(false);
  TintAchievements();
  return true;
}

void MenuButtonRowUI::UpdateSignOutPoll(float dt) {
  if (!wasLoggedIntoGameCenterThisSession) return;
  checkLogoutTimer += dt;
  if (checkLogoutTimer <= checkLogoutDelay) return;
  checkLogoutTimer = 0.0f;
  CheckIfHasLoggedOutOfGameCenter();
}

void MenuButtonRowUI::ShowRow(bool shown) {
  rowShown = shown;
  Show(shopButton, shown);
  Show(settingsButton, shown);
  Show(ratingsButton, shown);
  Show(achievmentButtonAndroid, shown && showAndroidAchievementsButton);
  if (shown) {
    CheckToShowMysteryBox();
    return;
  }
  Show(mysteryBoxButton, false);
  Show(mysteryBoxExclamation, false);
  if (mysteryBoxText) mysteryBoxText->gameObject().SetActive(false);
}

void MenuButtonRowUI::MoveThemeSelectIn(float inputBlockSeconds) {
  ShowRow(true);
  TintAchievements();
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  inputBlockedFor = inputBlockSeconds;
}

void MenuButtonRowUI::Update() {
  if (!runsOnItsOwn) return;
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  if (SettingsMenuUI* settings = settingsUI.get()) settings->UpdateSettingsUI();
  if (LanguageMenuUI* language = languageUI.get()) language->UpdateLangaugeUI();
  if (rowShown) {
    UpdateMysteryBox(dt);
    if (inputBlockedFor > 0.0f)
      inputBlockedFor -= dt;
    else if (e.input().GetMouseButtonDown(0))
      HandlePress();
  }
  UpdateSignOutPoll(dt);
}

void MenuButtonRowUI::OnApplicationPause(bool paused) {
  if (!paused && rowShown) CheckToShowMysteryBox();
}

void RegisterMenuButtonRowUI(engine::ComponentRegistry& registry) {
  registry.Register<MenuButtonRowUI>("MenuButtonRowUI")
      .Field("rateMeMenu", &MenuButtonRowUI::rateMeMenu)
      .Field("settingsUI", &MenuButtonRowUI::settingsUI)
      .Field("languageUI", &MenuButtonRowUI::languageUI)
      .Field("menuMusic", &MenuButtonRowUI::menuMusic)
      .Field("mysteryBoxText", &MenuButtonRowUI::mysteryBoxText)
      .Field("mysteryBoxExclamation", &MenuButtonRowUI::mysteryBoxExclamation)
      .Field("mysteryBoxButton", &MenuButtonRowUI::mysteryBoxButton)
      .Field("shopButton", &MenuButtonRowUI::shopButton)
      .Field("settingsButton", &MenuButtonRowUI::settingsButton)
      .Field("achievmentButtonIOS", &MenuButtonRowUI::achievmentButtonIOS)
      .Field("achievmentButtonAndroid", &MenuButtonRowUI::achievmentButtonAndroid)
      .Field("ratingsButton", &MenuButtonRowUI::ratingsButton)
      .Field("buttonSound", &MenuButtonRowUI::buttonSound)
      .Field("runsOnItsOwn", &MenuButtonRowUI::runsOnItsOwn);
}
