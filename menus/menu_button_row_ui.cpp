// The menu button row: layout, hits, the gift button's states and the sign-in tint.
#include "menus/menu_button_row_ui.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "menus/attention_effects.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "levels/android_performance_quality.h"
#include "play/button_tint.h"
#include "play/ui_helpers.h"

namespace {

// Lays out the menu's button row, reports which button the pointer hits, and runs the gift button
// through its hidden, countdown and ready states. StartSetUp has to come first: it decides whether
// the achievements button is used and records the rotation and scale that UpdateGift animates
// from. ShowRow switches the whole row and leaves the gift's state to CheckToShowMysteryBox. The
// sign-in tint is refreshed by an event while the component is enabled, and by the timed
// SignOutCheck, which notices a later sign-out.
constexpr float kWiggleDegrees = 5.0f;

void SetShown(const engine::Ref<engine::Transform>& t, bool on) {
  if (engine::Transform* x = t.get()) x->gameObject().SetActive(on);
}
// Tests the whole parent chain, so a button under a hidden parent counts as hidden even if its own
// switch is on.
bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

bool MenuButtonRowUI::IsAuthenticated() const {
  GameCenterPluginManager* services = gamecenterManager.get();
  return services && services->IsAuthenticated();
}

void MenuButtonRowUI::OnEnable() {
  if (GameCenterPluginManager* services = gamecenterManager.get()) {
    services->onPlayerAuthenticated.Add(this, &MenuButtonRowUI::OnAndroidPlayerAuthenticated);
    // Remembers which instance holds the handler, so OnDisable removes it only if the reference
    // still leads to that same one.
    subscribed_ = services;
  }
}

void MenuButtonRowUI::OnDisable() {
  if (GameCenterPluginManager* services = gamecenterManager.get(); services && services == subscribed_)
    services->onPlayerAuthenticated.Remove(this, &MenuButtonRowUI::OnAndroidPlayerAuthenticated);
  subscribed_ = nullptr;
}

void MenuButtonRowUI::StartSetUp(MenuController& /*menu*/) {
  // Read before CheckToShowMysteryBox at the end of this method, which keeps the gift hidden on a
  // first load.
  firstLoad = GlobalSettings::CheckIsFirstTimeLoad();
  TintAchievements();
  SetShown(achievmentButtonIOS, false);
  SetShown(achievmentButtonAndroid, true);
  // Set before LayOutRow, which picks a row with or without the achievements button from it;
  // ShowRow reads it later too.
  showAndroidAchievementsButton = GlobalSettings::AndroidPerformanceQuality() == AndroidPerformanceQuality::High;
  if (showAndroidAchievementsButton && GlobalSettings::AutoGamePlayServicesLogin())
    if (GameCenterPluginManager* services = gamecenterManager.get()) services->CheckAndroidGameServicesLogin();
  LayOutRow();

  if (const engine::Camera* cam = engine::Camera::main()) {
    const float margin = GlobalSettings::IsIphoneXAspect() ? 0.5f : 1.0f;
    for (engine::Transform* t : {mysteryBoxButton.get(), mysteryBoxText ? &mysteryBoxText->transform() : nullptr})
      if (t) UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::SIDE_RIGHT, margin, 0.0f, *t, *cam);
  }
  if (mysteryBoxButton) origMysteryBoxRotation = mysteryBoxButton->rotation();
  // Must be saved before CheckToShowMysteryBox, which may start the pop-in and set the scale to
  // zero; a scale saved after that would leave the mark invisible for good.
  if (mysteryBoxExclamation) exclamationOrigScale = mysteryBoxExclamation->localScale;
  CheckToShowMysteryBox();
}

void MenuButtonRowUI::LayOutRow() {
  const bool tablet = GlobalSettings::IsIpadAspect();
  if (showAndroidAchievementsButton) {
    if (!tablet) return;  // the scene's places
    // These shifts are added to the current positions, so running the layout twice would spread
    // the row twice as far.
    const std::pair<engine::Transform*, float> shifts[] = {
        {shopButton.get(), -0.5f}, {achievmentButtonAndroid.get(), -0.2f}, {ratingsButton.get(), 0.2f},
        {settingsButton.get(), 0.5f}};
    for (auto [t, dx] : shifts)
      if (t) t->SetPosition(t->position() + glm::vec3(dx, 0.0f, 0.0f));
    return;
  }
  // Without the achievements button the row is rebuilt around ratings in the middle, with the shop
  // one gap to the left and settings one gap to the right.
  SetShown(achievmentButtonAndroid, false);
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
  TintButton(achievmentButtonAndroid.get(), IsAuthenticated() ? achievementButtonActiveColor : achievementButtonInactiveColor);
}

void MenuButtonRowUI::ShowExclamationPopIn() {
  engine::Transform* mark = mysteryBoxExclamation.get();
  // The check on the active flag lets UpdateGift call this every frame: the pop-in starts once and
  // is not restarted while the mark is showing.
  if (!mark || mark->gameObject().activeSelf()) return;
  mark->gameObject().SetActive(true);
  mark->localScale = glm::vec3(0.0f);
  curTimeToShowExclamation = timeToShowExclamation;
}

void MenuButtonRowUI::CheckToShowMysteryBox() {
  const int a = GlobalSettings::CheckMysteryBoxTimePassed();
  engine::GameObject* text = mysteryBoxText ? &mysteryBoxText->gameObject() : nullptr;
  // Three cases by the value of a: above the limit, or on a first load, the gift is hidden; from 1
  // up to the limit it shows the time left; at zero or below it is ready and shows the mark.
  if (a > GlobalSettings::mysteryBoxMinTimeToShowOnMenu || firstLoad) {
    notShowingMysteryBox = true;
    SetShown(mysteryBoxButton, false);
    if (text) text->SetActive(false);
    SetShown(mysteryBoxExclamation, false);
    return;
  }
  notShowingMysteryBox = false;
  SetShown(mysteryBoxButton, true);
  if (text) text->SetActive(true);
  if (a > 0) {
    SetShown(mysteryBoxExclamation, false);
    if (mysteryBoxText) mysteryBoxText->text = GlobalSettings::GetTimeLeftString();
  } else {
    ShowExclamationPopIn();
    if (mysteryBoxText) mysteryBoxText->text.clear();
  }
}

void MenuButtonRowUI::UpdateGift() {
  if (notShowingMysteryBox || !Shown(mysteryBoxButton)) return;
  const float dt = engine::Engine::Get().time().deltaTime;
  const int a = GlobalSettings::CheckMysteryBoxTimePassed();

  if (engine::Transform* mark = mysteryBoxExclamation.get();
      mark && mark->gameObject().activeSelf() && curTimeToShowExclamation > 0.0f) {
    const float c = curTimeToShowExclamation;
    curTimeToShowExclamation -= dt;
    // Uses the time left before this frame's subtraction. With half the time left r is 0.5 and the
    // mark has 0.75 of its full size; when the time runs out the exact original scale is set.
    const float r = c / timeToShowExclamation;
    mark->localScale = curTimeToShowExclamation > 0.0f ? exclamationOrigScale * (1.0f - r * r) : exclamationOrigScale;
  }

  if (a < 1) {
    engine::Transform& button = *mysteryBoxButton;
    // One timer serves both the wiggle and the pause between wiggles. While jiggling, p runs from
    // 0 towards 1; when the timer is used up, the button returns to its saved rotation and rests
    // for an equally long time before the next wiggle.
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

  // Keeps the countdown current while the menu stays open, and switches to the ready state in the
  // frame when a reaches zero.
  if (mysteryBoxText && mysteryBoxText->gameObject().activeSelf()) {
    if (a > 0) {
      mysteryBoxText->text = GlobalSettings::GetTimeLeftString();
    } else {
      ShowExclamationPopIn();
      mysteryBoxText->text.clear();
    }
  }
}

// The tests run in a fixed order and the first hit wins, so where buttons overlap, shop comes
// before settings and the gift comes last. Hidden buttons cannot be hit.
MenuRowButton MenuButtonRowUI::Hit(const engine::Camera& camera) const {
  auto hit = [&](const engine::Ref<engine::Transform>& b) { return Shown(b) && UIHelpers::CheckInputHit(&camera, b.get()); };
  if (hit(shopButton)) return MenuRowButton::Shop;
  if (hit(settingsButton)) return MenuRowButton::Settings;
  if (hit(achievmentButtonIOS) || hit(achievmentButtonAndroid)) return MenuRowButton::Achievements;
  if (hit(ratingsButton)) return MenuRowButton::Ratings;
  if (hit(mysteryBoxButton)) return MenuRowButton::Gift;
  return MenuRowButton::None;
}

void MenuButtonRowUI::ShowAchievements() {
  if (GameCenterPluginManager* services = gamecenterManager.get()) services->ShowAchievements();
}

void MenuButtonRowUI::OnAndroidPlayerAuthenticated(bool /*isAuth*/) {
  // The event's argument is ignored; the state is read again from the services, so the stored
  // auto-login setting and the tint follow the same source.
  const bool signedIn = IsAuthenticated();
  if (signedIn) wasLoggedIntoGameCenterThisSession = true;
  GlobalSettings::SetAutoGamePlayServicesLogin(signedIn);
  TintAchievements();
}

bool MenuButtonRowUI::CheckIfHasLoggedOutOfGameCenter() {
  // Only a session that has seen a sign-in can report a logout; a player who never signed in gets
  // false and keeps the stored setting.
  if (!wasLoggedIntoGameCenterThisSession || IsAuthenticated()) return false;
  GlobalSettings::SetAutoGamePlayServicesLogin(false);
  TintAchievements();
  return true;
}

void MenuButtonRowUI::SignOutCheck() {
  if (!wasLoggedIntoGameCenterThisSession) return;
  checkLogoutTimer += engine::Engine::Get().time().deltaTime;
  // The timer adds up frame times, so the services are asked once per checkLogoutDelay rather than
  // every frame.
  if (checkLogoutTimer <= checkLogoutDelay) return;
  checkLogoutTimer = 0.0f;
  CheckIfHasLoggedOutOfGameCenter();
}

void MenuButtonRowUI::ShowRow(bool shown) {
  rowShown = shown;
  SetShown(shopButton, shown);
  SetShown(settingsButton, shown);
  SetShown(ratingsButton, shown);
  // A row laid out without the achievements button must not bring it back when the row is shown
  // again.
  SetShown(achievmentButtonAndroid, shown && showAndroidAchievementsButton);
  if (shown) {
    CheckToShowMysteryBox();
    return;
  }
  // Hiding the button is also what stops UpdateGift, which returns early while it is not shown.
  SetShown(mysteryBoxButton, false);
  SetShown(mysteryBoxExclamation, false);
  if (mysteryBoxText) mysteryBoxText->gameObject().SetActive(false);
}

void MenuButtonRowUI::Show() {
  ShowRow(true);
  TintAchievements();
}

void MenuButtonRowUI::Hide() { ShowRow(false); }

void MenuButtonRowUI::OnApplicationPause(bool paused) {
  if (paused) return;
  // Only theme select's own row refreshes: level select and the sub-menus keep it hidden.
  if (rowShown) CheckToShowMysteryBox();
  // Runs on every resume, whether or not the row is shown.
  AnalyticsManager::Unpause();
}

void RegisterMenuButtonRowUI(engine::ComponentRegistry& registry) {
  // Each string repeats its member's name letter for letter, including the spelling "achievment";
  // renaming a member does not change the name it is registered under.
  registry.Register<MenuButtonRowUI>("MenuButtonRowUI")
      .Field("gamecenterManager", &MenuButtonRowUI::gamecenterManager)
      .Field("mysteryBoxText", &MenuButtonRowUI::mysteryBoxText)
      .Field("mysteryBoxExclamation", &MenuButtonRowUI::mysteryBoxExclamation)
      .Field("mysteryBoxButton", &MenuButtonRowUI::mysteryBoxButton)
      .Field("shopButton", &MenuButtonRowUI::shopButton)
      .Field("settingsButton", &MenuButtonRowUI::settingsButton)
      .Field("achievmentButtonIOS", &MenuButtonRowUI::achievmentButtonIOS)
      .Field("achievmentButtonAndroid", &MenuButtonRowUI::achievmentButtonAndroid)
      .Field("ratingsButton", &MenuButtonRowUI::ratingsButton);
}
