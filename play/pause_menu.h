// PauseMenu: the pause card with main menu, settings and resume; it pauses the game while it is up.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class GameController;
class SettingsMenuUI;
class DarkOverlay;

class PauseMenu : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<GameController> gameController;
  engine::Ref<SettingsMenuUI> settingsUI;
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<DarkOverlay> darkOverlay;
  engine::Ref<engine::Transform> mainMenuButton;
  engine::Ref<engine::Transform> resumeButton;
  engine::Ref<engine::Transform> settingsButton;
  engine::Ref<engine::AudioSource> buttonSound;
  engine::Ref<engine::AudioSource> dingSound;  // kept for the scene; the card itself never plays it

  float timeToRecolor = 0.1f;
  // Pressed buttons and the seconds left of their pressed tint, pairwise.
  std::vector<float> buttonTimers;
  std::vector<engine::Ref<engine::Transform>> buttonsToRecolor;
  float timeToMove = 0.2f;
  float curTimeToMove = 0.0f;
  glm::vec4 buttonInitialColor{1.0f};
  bool isOnScreen = false;
  bool isMoving = false;
  bool unPauseGame = true;  // resume the game when the slide-out ends

  // Opens the card and pauses the game; the settings dialog reopens it with false (its overlay stays).
  void Initialise(bool showOverlay);
  // Starts the slide-out and gives up the back key.
  void HideMenu();
  // Slide and taps; the controller calls it every frame while the game is paused.
  void UpdatePause();

  void Start() override;
  void Update() override;

 private:
  void PressButton(const engine::Ref<engine::Transform>& button);
};
