// ShopGameUI, play-scene stand-in: opened when the hint button is pressed with no hint left, it
// pauses the game and says so, and resumes the game when closed. Rewarded hints come later.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class GameController;
class DarkOverlay;

class ShopGameUI : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<GameController> gameController;
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<DarkOverlay> darkOverlay;  // optional
  engine::Ref<engine::SdfText> messageText;
  engine::Ref<engine::Transform> backButton;
  engine::Ref<engine::AudioSource> buttonSound;

  float timeToMove = 0.2f;
  float curTimeToMove = 0.0f;
  bool isOnScreen = false;
  bool isMoving = false;
  bool isOnGameMenu = false;  // set by the controller before it opens the shop

  // Opens the panel; in the play scene it pauses the game first.
  void Initialise();
  // Slide, close button and back key; the controller calls it every frame while paused.
  void UpdateShop();
  // Puts the panel off screen at the next update, which resumes the game.
  void HideMenu();
};
