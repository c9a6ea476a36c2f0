// MenuButtonRowUI: theme select's row of buttons (hint shop, settings, ratings, achievements, gift),
// laid out for the screen's shape; the gift button's countdown, its exclamation mark and wiggle;
// the achievements button following the game-services sign-in. The menu controller calls its
// steps and opens what its buttons lead to.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "menus/menu_dialogs.h"

namespace engine {
class SdfText;
}  // namespace engine

class GameCenterPluginManager;

class MenuButtonRowUI : public engine::Component, public MenuButtonRow {
 public:
  // Set in the scene.
  engine::Ref<GameCenterPluginManager> gamecenterManager;
  engine::Ref<engine::SdfText> mysteryBoxText;
  engine::Ref<engine::Transform> mysteryBoxExclamation;
  engine::Ref<engine::Transform> mysteryBoxButton, shopButton, settingsButton, achievmentButtonIOS,
      achievmentButtonAndroid, ratingsButton;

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

  // The menu's start-step set-up of the row, in its order.
  void StartSetUp(MenuController& menu) override;
  void UpdateGift() override;
  MenuRowButton Hit(const engine::Camera& camera) const override;
  void Show() override;
  void Hide() override;
  void RefreshGift() override { CheckToShowMysteryBox(); }
  void ShowAchievements() override;
  void SignOutCheck() override;

  // The gift button's state from the time left to the next gift.
  void CheckToShowMysteryBox();
  void OnAndroidPlayerAuthenticated(bool isAuth);
  bool CheckIfHasLoggedOutOfGameCenter();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool IsAuthenticated() const;
  void LayOutRow();
  void TintAchievements();
  void ShowExclamationPopIn();
  void ShowRow(bool shown);
  GameCenterPluginManager* subscribed_ = nullptr;
};

void RegisterMenuButtonRowUI(engine::ComponentRegistry& registry);
