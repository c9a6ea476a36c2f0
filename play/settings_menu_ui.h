// SettingsMenuUI: music, sound effects and vibration toggles, the language button and close. One copy
// in the menu (back to theme select on close) and one in the play scene (back to the pause card).
#pragma once

#include "engine/core/ref.h"
#include "play/popup_dialog.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class PauseMenu;
class LanguageMenuUI;
class ThemeSelectHost;

class SettingsMenuUI : public PopupDialog {
 public:
  // Set in the scene.
  engine::Ref<ThemeSelectHost> menuController;  // the menu copy only
  engine::Ref<LanguageMenuUI> languageUI;
  engine::Ref<PauseMenu> pauseMenu;             // the play-scene copy only
  engine::Ref<engine::SdfText> musicButtonText;
  engine::Ref<engine::SdfText> vibrateButtonText;
  engine::Ref<engine::SdfText> sfxButtonText;
  engine::Ref<engine::Transform> languageButton;
  engine::Ref<engine::Transform> musicButton;
  engine::Ref<engine::Transform> vibrateButton;
  engine::Ref<engine::Transform> sfxButton;
  engine::Ref<engine::Transform> closeButton;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> buttonSound;

  float musicButtonOffTimer = 0.0f;
  float vibrateButtonOffTimer = 0.0f;
  float sfxButtonOffTimer = 0.0f;

  void Initialise(bool showOverlay);
  // Back key, tint timers, slide and presses; the controller calls it every frame while paused.
  void UpdateSettingsUI();
  // Hides at once (no slide) at the next update.
  void HideMenu();
  // Closes and hands back to the owner: the pause card, or theme select in the menu.
  void DoSettingsClose();
  // 3: four times the first-seen scale; 2: three times; 1: three times across, height kept.
  void SetScaleLevel(int scaleLevel);

 private:
  void RefreshLabels();
  void SwitchMusic(bool on);
  void AfterToggle(const engine::Ref<engine::Transform>& button, float& tintTimer);
};
