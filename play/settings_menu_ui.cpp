// The settings dialog: toggles that take effect at once and persist, the language dialog, close.
#include "play/settings_menu_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/theme_select_host.h"
#include "play/ui_helpers.h"

namespace {

// Runs the settings dialog for both the pause card and the menu. Initialise resets the tints and
// labels and starts the slide-in; UpdateSettingsUI then handles the back key, the tint timers, the
// slide and, once the card rests on screen, the taps. A toggle changes the setting first, then
// rereads the labels, then gives its feedback. UIHelpers::CurrentDialogActive names the owner of
// the back key, and HideMenu passes it back to the pause card or, in the menu, clears it.
constexpr float kToggleTintTime = 0.05f;

void SetLabel(const engine::Ref<engine::SdfText>& text, bool on, const char* onTerm, const char* offTerm) {
  if (engine::SdfText* t = text.get()) t->text = GameLanguage::LocalizedText(on ? onTerm : offTerm);
}

}  // namespace

void SettingsMenuUI::Initialise(bool showOverlay) {
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  // The language button has no tint timer, so its pressed colour lasts until this reset at the
  // next opening.
  TintButton(languageButton.get(), rest);
  TintButton(musicButton.get(), rest);
  TintButton(sfxButton.get(), rest);
  TintButton(vibrateButton.get(), rest);
  RefreshLabels();
  curTimeToMove = timeToMove;
  isOnScreen = true;
  isMoving = true;
  // Only the pause card's claim is taken over here. For the menu, the back key works only if
  // MenuSettings has been set elsewhere.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::GamePause)
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GameSettings;
  // Kept for later: the end of a slide-out reads it, and the language dialog is opened with the
  // same value.
  isShowingDarkOverlay = showOverlay;
  if (showOverlay && darkOverlay) darkOverlay->ShowOverlay();
}

void SettingsMenuUI::RefreshLabels() {
  SetLabel(musicButtonText, GlobalSettings::MusicEnabled(), "MUSIC ON", "MUSIC OFF");
  SetLabel(sfxButtonText, GlobalSettings::SoundFxEnabled(), "SOUND FX ON", "SOUND FX OFF");
  SetLabel(vibrateButtonText, GlobalSettings::VibrateEnabled(), "VIBRATION ON", "VIBRATION OFF");
}

void SettingsMenuUI::UpdateSettingsUI() {
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  using D = UIHelpers::CurrentDialog;

  if ((UIHelpers::CurrentDialogActive == D::GameSettings || UIHelpers::CurrentDialogActive == D::MenuSettings) &&
      UIHelpers::AndroidBackButtonHit(false)) {
    DoSettingsClose();
  }

  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  // A timer at zero or below is idle; the step that takes it below zero restores the colour. From
  // 0.05 with steps of 0.02 it runs 0.03, 0.01, -0.01, so the third frame restores it.
  auto runTint = [&](float& timer, const engine::Ref<engine::Transform>& button) {
    if (timer <= 0.0f) return;
    timer -= dt;
    if (timer < 0.0f) TintButton(button.get(), rest);
  };
  runTint(musicButtonOffTimer, musicButton);
  runTint(vibrateButtonOffTimer, vibrateButton);
  runTint(sfxButtonOffTimer, sfxButton);

  // Placed after the back key and the tints, so those keep working while the card moves; only taps
  // wait.
  if (UpdateSlide(dt)) return;

  if (!isOnScreen || !e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, languageButton.get())) {
    GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
    GlobalSettings::PlaySound(buttonSound.get());
    TintButton(languageButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    // Changed before HideMenu, which would turn MenuSettings into None and leave the language
    // dialog without the back key.
    if (UIHelpers::CurrentDialogActive == D::MenuSettings) UIHelpers::CurrentDialogActive = D::MenuLanguage;
    if (LanguageMenuUI* language = languageUI.get()) {
      language->isOnGameMenu = isOnGameMenu;
      language->Initialise(isShowingDarkOverlay);
    }
    HideMenu();
  } else if (UIHelpers::CheckInputHit(cam, vibrateButton.get())) {
    GlobalSettings::SetVibrateActive(!GlobalSettings::VibrateEnabled());
    RefreshLabels();
    AfterToggle(vibrateButton, vibrateButtonOffTimer);
  } else if (UIHelpers::CheckInputHit(cam, musicButton.get())) {
    SwitchMusic(!GlobalSettings::MusicEnabled());
    RefreshLabels();
    AfterToggle(musicButton, musicButtonOffTimer);
  } else if (UIHelpers::CheckInputHit(cam, sfxButton.get())) {
    // Sound effects only: music keeps its own switch. Every label is read back from the stored
    // settings after any toggle, so none can show a state the game is not in.
    GlobalSettings::SetSoundFxActive(!GlobalSettings::SoundFxEnabled());
    RefreshLabels();
    AfterToggle(sfxButton, sfxButtonOffTimer);
  } else if (UIHelpers::CheckInputHit(cam, closeButton.get())) {
    DoSettingsClose();
  }
}

void SettingsMenuUI::SwitchMusic(bool on) {
  GlobalSettings::SetMusicActive(on);
  if (on)
    GlobalSettings::ResumeMusic(musicSource.get());
  else
    GlobalSettings::PauseMusic(musicSource.get());
}

void SettingsMenuUI::AfterToggle(const engine::Ref<engine::Transform>& button, float& tintTimer) {
  // After the change, so switching vibration or sound off makes this press itself quiet.
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(buttonSound.get());
  TintButton(button.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  // Pressing again before the tint ends just restarts its time.
  tintTimer = kToggleTintTime;
}

void SettingsMenuUI::HideMenu() {
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  using D = UIHelpers::CurrentDialog;
  // Any other owner is left alone, which lets the language dialog keep a claim made before this
  // call.
  if (UIHelpers::CurrentDialogActive == D::GameSettings)
    UIHelpers::CurrentDialogActive = D::GamePause;
  else if (UIHelpers::CurrentDialogActive == D::MenuSettings)
    UIHelpers::CurrentDialogActive = D::None;
  // Zero leaves no time to slide, so the next UpdateSlide puts the card at its off-screen point at
  // once, unlike the opening, which takes the full timeToMove.
  curTimeToMove = 0.0f;
  isOnScreen = false;
  isMoving = true;
}

void SettingsMenuUI::DoSettingsClose() {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(buttonSound.get());
  HideMenu();
  // Comes after HideMenu so that the pause card has the last word on the back key. False is enough
  // because its overlay was left up when it made way for this dialog.
  if (PauseMenu* pause = pauseMenu.get()) pause->Initialise(false);
  if (ThemeSelectHost* menu = menuController.get()) {
    menu->MoveThemeSelectIn(0.3f);
    // UpdateSlide hides the overlay only for the play scene's copy, so in the menu it has to be
    // hidden here.
    if (darkOverlay) darkOverlay->HideOverlay();
  }
}

void SettingsMenuUI::SetScaleLevel(int scaleLevel) {
  // Read before the scale is changed, since the first call records it. Levels multiply this stored
  // scale, so asking for level 2 twice gives 3 times the original, not 9.
  const glm::vec3 o = FirstSeenScale();
  glm::vec3& scale = transform().localScale;
  switch (scaleLevel) {
    case 3: scale = o * 4.0f; break;
    case 2: scale = o * 3.0f; break;
    case 1: scale = glm::vec3(o.x * 3.0f, scale.y, o.z * 3.0f); break;
    default: break;
  }
}
