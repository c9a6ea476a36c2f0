// The play scene's button bar: menu, fast forward (held), replay, hint and two authoring buttons.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Material;
}  // namespace engine

class GameUI : public engine::Component {
 public:
  // Set in the scene: each button has a collider and a renderer on its own object.
  engine::Ref<engine::Transform> buttonMenu;
  engine::Ref<engine::Transform> buttonFastForward;
  engine::Ref<engine::Transform> buttonReplay;
  engine::Ref<engine::Transform> buttonLevelEditor;
  engine::Ref<engine::Transform> buttonHint;
  engine::Ref<engine::Transform> buttonForceHints;
  engine::Ref<engine::AudioSource> buttonSound;

  // Raised for the play-scene controller.
  engine::Event<> fastForwardActivated;
  engine::Event<> fastForwardDeactivated;
  engine::Event<> hintButtonPressed;
  engine::Event<> menuButtonPressed;

  float timeToRecolor = 0.1f;
  // Pending colour restores, pairwise: seconds left and the button.
  std::vector<float> buttonTimers;
  std::vector<engine::Ref<engine::Transform>> buttonsToRecolor;
  glm::vec4 buttonInitialColor{1.0f};
  glm::vec4 buttonPressedColor{1.0f};
  bool recievingInput = true;
  bool recievingInputButHint = false;
  bool fastForwardDisabled = false;
  bool hasPressedFastForward = false;

  void EnableUI();
  void DisableUI();
  void DisableUIMinusHint();
  void DisableFastForwardButton();
  void LoadThemeUI();

  void Start() override;
  void Update() override;

 private:
  void CaptureButtonColours();
  void Press(const engine::Ref<engine::Transform>& button);
  void QueueRestore(const engine::Ref<engine::Transform>& button);
  void HandlePress();

  bool coloursCaptured_ = false;
};
