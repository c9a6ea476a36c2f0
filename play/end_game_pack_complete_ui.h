// EndGamePackCompleteUI: the card that follows a pack's last level; its button unlocks the next
// pack (and at fixed points a pack of another theme) and returns to the menu.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SdfText;
}  // namespace engine

class LevelPack;

class EndGamePackCompleteUI : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<engine::Transform> menuButton;
  engine::Ref<engine::AudioSource> buttonSound;
  engine::Ref<engine::AudioSource> celebrateSound;
  engine::Ref<engine::SdfText> titleText;
  engine::Ref<engine::SdfText> packNameText;
  engine::Ref<engine::ParticleSystem> explodingStars;

  float timeToMove = 0.4f;
  float curTimeToMove = 0.0f;
  bool isMoving = false;

  // Fills the card for the pack just finished. It stays where the scene put it until the result
  // card hands over; a repeated call only fills the texts again.
  void Initialise(const LevelPack* levelPack);
  // Slide-in and the button, once the result card has handed over.
  void UpdateEndGamePackComplete();
  // The button's action: the unlocks, then the menu. Runs once.
  void DoMenuButtonClick();
  void TriggerExplosion();

 private:
  bool initialised_ = false;
  bool leaving_ = false;
};
