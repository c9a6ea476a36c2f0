// The splash: 0.1 s of nothing, the mark fading in over 0.25 s, a one-second hold, then the menu.
#include "menus/splash_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "play/ui_helpers.h"

// Runs the splash from two values: splashTimer, which holds everything up while it is above zero,
// and currentSplashState. Start makes the mark transparent and applies the process-wide settings,
// then Update fades it in and waits. After that it leaves at once or fades the mark out first, as
// skipVMFadeOut says, and both ways end in RedirectToMenu.
void SplashManager::SetMarkAlpha(float alpha) {
  engine::GameObject* mark = veloMintSplash.get();
  if (!mark) return;
  if (auto* r = mark->GetComponent<engine::Renderer>()) r->material().color = {1.0f, 1.0f, 1.0f, alpha};
  // The game's name under the mark fades with it.
  for (engine::SdfText* t : mark->GetComponentsInChildren<engine::SdfText>(true)) t->faceColor.a = alpha;
}

void SplashManager::Start() {
  splashTimer = 0.0f;
  if (engine::GameObject* mark = veloMintSplash.get()) mark->SetActive(true);
  SetMarkAlpha(0.0f);
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  engine::Time& time = engine::Engine::Get().time();
  time.targetFrameRate = 60;
  time.maximumDeltaTime = 0.1f;
  GlobalSettings::adCooldownTimer = 100.0f;
  AnalyticsManager::Initialise();
  currentSplashState = SplashState::SplashVMFadeIn;
  fadeAmount = 0.0f;
  splashTimer = 0.1f;
}

void SplashManager::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  if (splashTimer > 0.0f) {
    splashTimer -= dt;
    return;
  }
  splashTimer = 0.0f;
  if (currentSplashState == SplashState::SplashVMFadeIn) {
    // At a speed of 4 the fade takes 1 / 4 = 0.25 s. The clamp makes it land on exactly 1, which
    // the equality test below relies on.
    fadeAmount = std::min(1.0f, fadeAmount + dt * fadeSpeed);
    SetMarkAlpha(fadeAmount);
    if (fadeAmount == 1.0f) {
      currentSplashState = SplashState::SplashVMFadeOut;
      // The hold uses the same timer, so the next state does nothing until the second has passed.
      splashTimer = 1.0f;
    }
    return;
  }
  if (skipVMFadeOut) {
    RedirectToMenu();
    return;
  }
  fadeAmount = std::max(0.0f, fadeAmount - dt * fadeSpeed);
  SetMarkAlpha(fadeAmount);
  if (fadeAmount <= 0.0f) RedirectToMenu();
}

void SplashManager::RedirectToMenu() {
  // Demo capture opens the level editor in place of the menu and passes over the banner call.
  if (GlobalSettings::DemoCaptureMode) {
    engine::Engine::Get().LoadScene("SceneLevelEditor");
    return;
  }
  AdsManager::HideBannerAd();
  GlobalSettings::RedirectToScene("SceneMenu", false);
}
