// The pack padlock's opening: frames 1 to 3 about 0.05 s apart, a 0.3 s hold with particles, gone.
#include "menus/pack_padlock_unlock.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "levels/global_settings.h"
#include "menus/padlock_sheet.h"

// Plays the padlock's opening as a small state machine stepped by Update. ShowAnimation arms it,
// and the first Update that finds the padlock on screen calls StartAnimation, which waits out a
// pause before the frames begin. After the last step the open padlock holds while particles play,
// then its object goes inactive. ResetPadlockAnimation brings back the closed frame and is the
// first step of both starting calls.
void PackPadlockUnlock::TakeRenderer() {
  currentPadlockRenderer = GetComponent<engine::Renderer>();
  padlockMaterial = currentPadlockRenderer && currentPadlockRenderer->sharedMaterial()
                        ? &currentPadlockRenderer->material()
                        : nullptr;
}

void PackPadlockUnlock::ShowFrame(int frame) {
  if (padlockMaterial) padlockMaterial->SetTextureOffset("_MainTex", PadlockFrameOffset(frame));
}

void PackPadlockUnlock::StopParticles(bool clear) {
  if (engine::ParticleSystem* p = unlockParticles.get()) {
    if (clear) p->Clear();
    p->Stop();
  }
}

// Leaves showAnimationOnFirstFrame alone, so an opening armed before Start still plays.
void PackPadlockUnlock::Start() {
  padlockFrameIndex = 0;
  padlockFrameTimer = 0.0f;
  isPlayingUnlockAnimation = false;
  isShowingLastFrameInAnimation = false;
  TakeRenderer();
  cameras_ = SceneCameras(scene());
}

void PackPadlockUnlock::ResetPadlockAnimation(bool isLocked) {
  padlockFrameIndex = 0;
  padlockFrameTimer = 0.0f;
  lastFrameTimer = 0.0f;
  isPlayingUnlockAnimation = false;
  isShowingLastFrameInAnimation = false;
  // Taken again because a reset can come before Start has run, and ShowFrame does nothing without
  // the material.
  TakeRenderer();
  ShowFrame(0);
  gameObject().SetActive(isLocked);
  showAnimationOnFirstFrame = false;
  StopParticles(true);
}

void PackPadlockUnlock::ShowAnimation() {
  ResetPadlockAnimation(true);
  // Set after the reset, which clears this flag.
  showAnimationOnFirstFrame = true;
}

void PackPadlockUnlock::StartAnimation() {
  ResetPadlockAnimation(true);
  if (!padlockMaterial) {
    engine::LogLine("ERROR CANT FIND MATERIAL TO DO THE PACK UNLOCK ANIMATION FOR PADLOCK");
    return;
  }
  padlockFrameIndex = 0;
  lastFrameTimer = 0.0f;
  isPlayingUnlockAnimation = true;
  isShowingLastFrameInAnimation = false;
  gameObject().SetActive(true);
  // A negative start gives the pause: from -0.3 the timer must pass 0.05, so frame 1 comes after
  // about 0.35 s.
  padlockFrameTimer = -pauseBeforeAnimationDelay;
}

void PackPadlockUnlock::Update() {
  // Time stands still while the padlock is out of view, even halfway through the opening.
  if (!currentPadlockRenderer || !VisibleOnScreen(*currentPadlockRenderer, cameras_)) return;
  if (showAnimationOnFirstFrame) {
    showAnimationOnFirstFrame = false;
    StartAnimation();
  }
  if (!isPlayingUnlockAnimation && !isShowingLastFrameInAnimation) return;
  const float dt = engine::Engine::Get().time().deltaTime;
  if (isShowingLastFrameInAnimation) {
    lastFrameTimer += dt;
    if (lastFrameTimer > lastFrameDelay) {
      lastFrameTimer = 0.0f;
      isShowingLastFrameInAnimation = false;
      ShowFrame(0);
      gameObject().SetActive(false);
      StopParticles(false);
      return;
    }
  }
  if (isPlayingUnlockAnimation) {
    padlockFrameTimer += dt;
    if (padlockFrameTimer > padlockFrameDelay) {
      ++padlockFrameIndex;
      if (padlockFrameIndex == 1) GlobalSettings::PlaySound(unlockSFX.get());
      padlockFrameTimer = 0.0f;
      // With 4 frames, steps 1 to 3 change the picture, step 4 keeps frame 3 up, and step 5 ends
      // the run and begins the hold.
      if (padlockFrameIndex > numberOfFrames) {
        isPlayingUnlockAnimation = false;
        isShowingLastFrameInAnimation = true;
        if (engine::ParticleSystem* p = unlockParticles.get()) p->Play();
      }
    }
  }
  if (padlockFrameIndex < numberOfFrames) ShowFrame(padlockFrameIndex);
}
