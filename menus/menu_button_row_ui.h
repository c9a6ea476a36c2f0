// MenuButtonRowUI: theme select's row of buttons (hint shop, settings, ratings, achievements, gift),
// laid out for the screen's shape; the gift button's countdown, its exclamation mark and wiggle;
// the achievements button following the game-services sign-in. The menu controller owns one and
// calls its steps; on a scene of its own it runs them itself and hosts the dialogs it opens.
#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "play/theme_select_host.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class RateMePrompt;
class SettingsMenuUI;
class LanguageMenuUI;

// What the row asks of the game services (sign-in state, the achievements screen, the one
// automatic sign-in attempt); the game-services component answers. Unset: signed out, no screen.
struct MenuGameServices {
  std::function<bool()> isAuthenticated;
  std::function<void()> showAchievements;
  std::function<void()> checkAndroidGameServicesLogin;
};

class MenuButtonRowUI : public ThemeSelectHost {
 public:
  // Set in the scene.
  engine::Ref<RateMePrompt> rateMeMenu;
  engine::Ref<SettingsMenuUI> settingsUI;
  engine::Ref<LanguageMenuUI> languageUI;  // driven here only when the row runs on its own
  engine::Ref<engine::AudioSource> menuMusic;
  engine::Ref<engine::SdfText> mysteryBoxText;
  engine::Ref<engine::Transform> mysteryBoxExclamation;
  engine::Ref<engine::Transform> mysteryBoxButton, shopButton, settingsButton, achievmentButtonIOS,
      achievmentButtonAndroid, ratingsButton;
  engine::Ref<engine::AudioSource> buttonSound;
  bool runsOnItsOwn = true;  // false once a menu controller calls the steps

  MenuGameServices gameServices;
  std::function<void()> onShopPressed;  // the owner opens the hint shop

  bool notShowingMysteryBox = false;
  bool mysteryBoxJiggling = false;
  float mysteryBoxTimeJiggle = 1.0f;
  float curMysteryBoxTimeJiggle = 1.0f;
  glm::quat origMysteryBoxRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 exclamationOrigScale{1.0f};
  float timeToShowExclamation = 0.25f;
  float curTimeToShowExclamation = 0.25f;
  bool firstLoad = false;
  float checkLogoutTimer = 0.0f;
  float checkLogoutDelay = 1.0f;
  bool wasLoggedIntoGameCenterThisSession = false;
  glm::vec4 achievementButtonActiveColor{1.0f, 1.0f, 1.0f, 0.8156f};
  glm::vec4 achievementButtonInactiveColor{0.8f, 0.8f, 0.8f, 0.6f};
  bool showAndroidAchievementsButton = false;
  bool rowShown = true;
  float inputBlockedFor = 0.0f;

  // The menu's start-step set-up of the row, in its order.
  void SetUpRow();
  // The gift button's state from the time left to the next gift.
  void CheckToShowMysteryBox();
  // Each frame: the gift button's pop-in, wiggle and countdown.
  void UpdateMysteryBox(float dt);
  // A press in theme select; true when one of the row's buttons took it.
  bool HandlePress();
  void OnAndroidPlayerAuthenticated(bool isAuth);
  bool CheckIfHasLoggedOutOfGameCenter();
  // Each frame, last: the sign-out poll.
  void UpdateSignOutPoll(float dt);
  // Shows or hides every button of the row (the gift button by its own rule when shown).
  void ShowRow(bool shown);
  void MoveThemeSelectIn(float inputBlockSeconds) override;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void LayOutRow();
  void TintAchievements();
  void ShowExclamationPopIn();
  void PressFeedback();  // light pulse and click
};

void RegisterMenuButtonRowUI(engine::ComponentRegistry& registry);
