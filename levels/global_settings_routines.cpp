// GlobalSettings: scene change, sound, music and haptics, screen shape, car colours and links.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "levels/android_redirect_scene.h"
#include "levels/global_settings.h"
#include "levels/level_services.h"

namespace {

// Routes scene changes, sounds, music, vibration and outside links to the engine and the installed
// level services, with the sound, music and vibration settings deciding what plays or pulses. A
// scene load may pass through a loading scene, which finds its destination in a shared static.
// Resuming music relies on the position kept in lastMusicPlayPosition.
constexpr const char* kLoadingScene = "SceneAndroidRedirect";
constexpr const char* kMenuScene = "SceneMenu";

// Aspect of the screen: shorter side over longer side.
float ScreenShape() {
  const engine::Engine& e = engine::Engine::Get();
  auto w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
  // Portrait and landscape give the same ratio: 1080 by 1920 and 1920 by 1080 both make 0.5625. A
  // screen without size yields 0 instead of a division by zero.
  float longer = std::max(w, h);
  return longer > 0.0f ? std::min(w, h) / longer : 0.0f;
}

void OpenConfiguredLink(const char* setting) {
  // Calling an empty std::function throws, so the service is tested first.
  if (const auto& open = LevelServices::Installed().openConfiguredLink) open(setting);
}

}  // namespace

void GlobalSettings::RedirectToScene(const std::string& nextScene, bool useLoadingSceneForLowQualityAndroid) {
  // Going to the menu ends a test play from the level editor.
  if (nextScene == kMenuScene) LoadingFromLevelEditor = false;
  if (useLoadingSceneForLowQualityAndroid && AndroidPerformanceQuality() == ::AndroidPerformanceQuality::Low) {
    // The destination is stored before the load is requested, so it is in place when the loading
    // scene starts.
    AndroidRedirectScene::RedirectSceneName = nextScene;
    engine::Engine::Get().LoadScene(kLoadingScene);
    return;
  }
  engine::Engine::Get().LoadScene(nextScene);
}

void GlobalSettings::PlaySound(engine::AudioSource* source) {
  if (!source) {
    engine::LogLine("Passed Sound is null");
    return;
  }
  if (SoundFxEnabled()) source->Play();
}

void GlobalSettings::PlaySoundDelayed(engine::AudioSource* source, float delayInSeconds) {
  if (!source) {
    engine::LogLine("Passed Sound is null");
    return;
  }
  if (SoundFxEnabled()) source->PlayDelayed(delayInSeconds);
}

void GlobalSettings::PauseMusic(engine::AudioSource* source) {
  if (!source) {
    engine::LogLine("Play music object is null");
    return;
  }
  // MusicEnabled is not asked here, so music can still be paused after the setting is turned off.
  source->Pause();
}

void GlobalSettings::ResumeMusic(engine::AudioSource* source) {
  if (!source || !MusicEnabled()) return;
  if (source->isPlaying()) {
    source->SetTimeSamples(lastMusicPlayPosition);
    source->UnPause();
  } else {
    // The engine's Play starts from the beginning, so the position is set once playing.
    source->Play();
    source->SetTimeSamples(lastMusicPlayPosition);
  }
}

void GlobalSettings::TriggerHapticVibrate(HapticFeedbackType /*feedbackType*/) {
  if (!VibrateEnabled()) return;
  if (const auto& pulse = LevelServices::Installed().hapticPulse) pulse();
}

bool GlobalSettings::IsIphoneXAspect() { return ScreenShape() < 0.55f; }
bool GlobalSettings::IsIpadAspect() { return ScreenShape() > 0.7f; }

Color32 GlobalSettings::GetCarColor(ColorTileType colorTileType) {
  switch (colorTileType) {
    case ColorTileType::Blue: return {12, 70, 244, 255};
    case ColorTileType::Yellow: return {212, 198, 0, 255};
    default: return {223, 26, 26, 255};
  }
}

void GlobalSettings::Contact() { OpenConfiguredLink("contactMailUrl"); }
void GlobalSettings::ShowRateMeURL() { OpenConfiguredLink("storePageUrl"); }
void GlobalSettings::ShowRateMe() { OpenConfiguredLink("storePageUrl"); }
