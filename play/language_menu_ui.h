// LanguageMenuUI: the popup with the twelve interface languages, opened from the settings dialog
// (one copy in the menu, one in the play scene). A pick stores the language, flushes the store
// and reloads the scene in it; close and the back key hand back to the settings dialog.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "platform/device/language.h"
#include "play/popup_dialog.h"

namespace engine {
class AudioSource;
}

class SettingsMenuUI;

class LanguageMenuUI : public PopupDialog {
 public:
  // Set in the scene.
  engine::Ref<SettingsMenuUI> settingsUI;
  engine::Ref<engine::Transform> englishButton, koreanButton, frenchButton, germanButton, portugueseButton,
      japaneseButton, spanishButton, chineseSimpButton, chineseTradButton, indonesianButton, italianButton,
      russianButton;
  engine::Ref<engine::Transform> closeButton;
  engine::Ref<engine::AudioSource> buttonSound;

  // Pressed-tint time left per language button, in the order of languageButtons().
  std::array<float, 12> buttonTimers{};
  bool placedCloseButton = false;

  void Initialise(bool showOverlay);
  // Back key, tint timers, slide and presses; the owning controller calls it every frame.
  void UpdateLangaugeUI();
  void HideMenu();
  // 1: 0.925 times the first-seen scale; 2: 1.75 times; 3: 2.25 times.
  void SetScaleLevel(int scaleLevel);

  // The buttons and the language each stores, in the order a press is tested.
  std::array<std::pair<engine::Transform*, Language>, 12> languageButtons() const;

 private:
  void ReopenSettingsAndHide();
  void PickLanguage(std::size_t index, Language language);
};

void RegisterSettingsAndLanguageDialogs(engine::ComponentRegistry& registry);
