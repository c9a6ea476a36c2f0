// RateMePrompt: asks the player to rate the game. The full variant (after a won level) asks first
// whether the player likes it, then leads to the store page or the contact mail; the short one
// (the menu's ratings button) offers both at once. Five panels slide inside one dialog, which
// slides in behind the dark overlay. It runs its own per-frame step.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "play/rate_prompt_screen.h"

namespace engine {
class AudioSource;
}

class DarkOverlay;
class ThemeSelectHost;

class RateMePrompt : public RatePromptScreen {
 public:
  enum class RateMeStage : std::int32_t { Initial = 0, FastDialog = 1, Contact = 2, Rate = 3, Thanks = 4, Done = 5 };

  // Set in the scene.
  engine::Ref<ThemeSelectHost> menuController;  // the menu's copy only
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<engine::Transform> likePromptPanel, fastRateMePanel, rateUsPanel, contactPanel, thanksPanel;
  engine::Ref<DarkOverlay> darkOverlay;
  engine::Ref<engine::Transform> confirmButton, denyButton;
  engine::Ref<engine::Transform> fastRateMeButton, fastContactButton, fastBackButton;
  engine::Ref<engine::Transform> rateButton, cancelButton, askMeLaterButton;
  engine::Ref<engine::Transform> contactButton, dontContactButton;
  engine::Ref<engine::Transform> thanksButton;
  engine::Ref<engine::AudioSource> buttonSound;

  float timeToMovePanel = 0.2f;
  float timeMoveLocalPanel = 0.2f;
  float thanksPromptDelay = 1.0f;
  glm::vec3 localActivePos{0.0f};
  glm::vec3 origScale{0.0f};

  bool isMovingPanel = false;
  bool isOnScreen = false;
  float curTimeToMovePanel = 0.0f;
  bool isMovingLocalPanel = false;
  float curTimeMoveLocalPanel = 0.0f;
  float curThanksPromptDelay = 0.0f;
  RateMeStage rateMeStage = RateMeStage::Initial;
  RateMeStage prevRateMeStage = RateMeStage::Initial;

  // true: the short variant (menu); false: the full one (after a won level).
  void Initialise(bool fastDialog) override;
  void HideMenu();
  // 1: 2.5 times the first-seen scale; 2: 1.75 times; 3: 2.25 times.
  void SetScaleLevel(int scaleLevel);
  // The result card's call: its level as a number.
  void SetScaleLevel(float scaleLevel) override { SetScaleLevel(static_cast<int>(scaleLevel)); }

  void Update() override;

  // Whether the prompt is up (sliding in or waiting for a press); the result card leaves the back
  // key and its buttons to it meanwhile.
  bool IsShowing() const { return isOnScreen; }

 private:
  void Slide(float dt);
  void MoveLocalPanels(float dt);
  void HandlePress();
  void ChangePanel(RateMeStage next);
  void ThanksAfterPause();
  void MarkShown();
  void Close();
  engine::Transform* PanelOf(RateMeStage stage) const;
  void ShowOnly(engine::Transform* panel);
};

void RegisterRatePrompt(engine::ComponentRegistry& registry);
