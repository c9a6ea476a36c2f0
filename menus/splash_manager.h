// SplashManager: the first scene's component: sets the process-wide frame settings and the
// first advert wait, fades the studio mark in, holds it and leaves for the menu.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

class SplashManager : public engine::Component {
 public:
  enum class SplashState { SplashVMFadeIn = 0, SplashVMFadeOut = 1 };

  float splashTimer = 0.0f;
  engine::Ref<engine::GameObject> veloMintSplash;  // set in the scene: the studio mark
  float fadeSpeed = 4.0f;
  bool skipVMFadeOut = false;
  SplashState currentSplashState = SplashState::SplashVMFadeIn;
  float fadeAmount = 0.0f;

  void Start() override;
  void Update() override;
  void RedirectToMenu();

 private:
  void SetMarkAlpha(float alpha);
};
