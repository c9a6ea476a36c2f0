// PackPadlockUnlock: the large padlock of a pack button, which opens once in a short animation.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Camera;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

class PackPadlockUnlock : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::AudioSource> unlockSFX;
  engine::Ref<engine::ParticleSystem> unlockParticles;

  float padlockFrameTimer = 0.0f;
  float padlockFrameDelay = 0.05f;
  bool isPlayingUnlockAnimation = false;
  int padlockFrameIndex = 0;
  int numberOfFrames = 4;
  float lastFrameTimer = 0.0f;
  float lastFrameDelay = 0.3f;
  float pauseBeforeAnimationDelay = 0.3f;
  bool isShowingLastFrameInAnimation = false;
  engine::Material* padlockMaterial = nullptr;
  engine::Renderer* currentPadlockRenderer = nullptr;
  bool showAnimationOnFirstFrame = false;

  void Start() override;
  void Update() override;

  void ResetPadlockAnimation(bool isLocked);
  void ShowAnimation();
  void StartAnimation();

 private:
  void TakeRenderer();
  void ShowFrame(int frame);
  void StopParticles(bool clear);
  // The scene's cameras, found once: the on-screen test runs every frame.
  std::vector<engine::Ref<engine::Camera>> cameras_;
};
