// The language dialog's steps, and the scene fields of both settings-side dialogs.
#include "play/language_menu_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/fit_to_screen_width.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/theme_select_host.h"
#include "play/ui_helpers.h"

namespace {
// Opens the language popup, tests its buttons and hands control back to the settings dialog.
// Initialise resets the tints, places the X on the first opening and starts the slide in;
// UpdateLangaugeUI then handles the back key, tints, slide and presses, in that order. A picked
// language is stored and the scene reloaded, while the X and the back key both go through
// ReopenSettingsAndHide. UIHelpers::CurrentDialogActive is shared with the other dialogs and
// decides whether this one reads the back key.
constexpr float kPressedTintTime = 0.05f;
// In a level the corner is measured this much nearer the camera than the X waits in the scene.
constexpr float kGameCornerDepth = -10.0f;
}

std::array<std::pair<engine::Transform*, Language>, 12> LanguageMenuUI::languageButtons() const {
  // The position in this list is also the index into buttonTimers, so a new language needs an
  // entry here and a larger array size in both places.
  return {{{englishButton.get(), Language::English},
           {koreanButton.get(), Language::Korean},
           {frenchButton.get(), Language::French},
           {germanButton.get(), Language::German},
           {portugueseButton.get(), Language::Portuguese},
           {japaneseButton.get(), Language::Japanese},
           {spanishButton.get(), Language::Spanish},
           {chineseSimpButton.get(), Language::ChineseSimplified},
           {chineseTradButton.get(), Language::ChineseTraditional},
           {indonesianButton.get(), Language::Indonesian},
           {italianButton.get(), Language::Italian},
           {russianButton.get(), Language::Russian}}};
}

void LanguageMenuUI::Initialise(bool showOverlay) {
  using D = UIHelpers::CurrentDialog;
  // Only the in-level value moves on here; HideMenu turns both the in-level and the menu value
  // back.
  if (UIHelpers::CurrentDialogActive == D::GameSettings) UIHelpers::CurrentDialogActive = D::GameLanguage;
  const glm::vec4 rest = GlobalSettings::PopupButtonColor.ToVec4();
  for (const auto& [button, language] : languageButtons()) TintButton(button, rest);
  TintButton(closeButton.get(), rest);

  // Once per instance, because the scaling below multiplies the current scale: a second pass would
  // shrink the X to 0.675 * 0.675, about 0.46 of its size.
  if (!placedCloseButton) {
    // The corner is measured with the dialog in its on-screen place.
    const glm::vec3 remembered = transform().position();
    if (activePosReference) transform().SetPosition(activePosReference->position());
    const engine::Camera* cam = engine::Camera::main();
    if (engine::Transform* close = closeButton.get(); close && cam) {
      // Read before the corner helper moves the X, as this is the place on the card it may have to
      // return to.
      const glm::vec3 onCard = close->localPosition;
      if (isOnGameMenu) {
        close->localScale *= 0.675f;
        UIHelpers::SetTransformRelativeToCornerPerspective(UIHelpers::GUICorner::CORNER_TOP_RIGHT, 0.9f, 0.7f, kGameCornerDepth,
                                                           *close, *cam);
      } else {
        UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_RIGHT, 0.35f, 0.3f, *close, *cam);
      }
      // The screen's corner is the card's only where the card fills the screen's width: on a wider
      // screen it leaves the X far from its card, and in a level it puts it on the MOVES box. Past
      // its place on the card, the X takes that place, on the card's face.
      const glm::vec3 onFace = onCard + glm::vec3(0.0f, 0.0f, isOnGameMenu ? kGameCornerDepth : 0.0f);
      // Passing on one axis is enough to take the whole card place: with onFace at (2, 3), a
      // corner at (2.5, 2.9) becomes (2, 3), while (1.8, 2.9) stays.
      if (close->localPosition.x > onFace.x || close->localPosition.y > onFace.y) close->localPosition = onFace;
    }
    // The measuring position was temporary; the dialog goes back so that the slide, not this step,
    // brings it in.
    transform().SetPosition(remembered);
    placedCloseButton = true;
  }

  curTimeToMove = timeToMove;
  isMoving = true;
  isOnScreen = true;
  // Keeps the request even in the menu, where no overlay is shown; ReopenSettingsAndHide combines
  // it with isOnGameMenu again.
  isShowingDarkOverlay = showOverlay;
  if (darkOverlay && showOverlay && isOnGameMenu) darkOverlay->ShowOverlay();
}

void LanguageMenuUI::UpdateLangaugeUI() {
  engine::Engine& e = engine::Engine::Get();
  const float dt = e.time().deltaTime;
  using D = UIHelpers::CurrentDialog;

  // The dialog value is tested first, so the back key is not even queried while another dialog is
  // current.
  if ((UIHelpers::CurrentDialogActive == D::GameLanguage || UIHelpers::CurrentDialogActive == D::MenuLanguage) &&
      UIHelpers::AndroidBackButtonHit(false)) {
    GlobalSettings::PlaySound(buttonSound.get());
    ReopenSettingsAndHide();
  }

  const auto buttons = languageButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Zero or less means idle, so the resting tint is set once, on the frame the timer runs out:
    // at 0.02 s a frame, 0.05 goes to 0.03, 0.01 and then below zero.
    if (buttonTimers[i] <= 0.0f) continue;
    buttonTimers[i] -= dt;
    if (buttonTimers[i] <= 0.0f) TintButton(buttons[i].first, GlobalSettings::PopupButtonColor.ToVec4());
  }

  // A true result ends the frame here, so presses are not tested; the back key and the tints above
  // have already had their turn.
  if (UpdateSlide(dt)) return;

  // HideMenu clears isOnScreen at once, so a dialog on its way out takes no more presses.
  if (!isOnScreen || !e.input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!UIHelpers::CheckInputHit(cam, buttons[i].first)) continue;
    PickLanguage(i, buttons[i].second);
    return;
  }
  if (UIHelpers::CheckInputHit(cam, closeButton.get())) {
    GlobalSettings::PlaySound(buttonSound.get());
    // The X has no timer, so it keeps this tint until the next Initialise resets it.
    TintButton(closeButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    ReopenSettingsAndHide();
  }
}

// The index must be a position in languageButtons(), 0 to 11; it picks both the button and its
// timer and is not checked.
void LanguageMenuUI::PickLanguage(std::size_t index, Language language) {
  GlobalSettings::PlaySound(buttonSound.get());
  TintButton(languageButtons()[index].first, GlobalSettings::PopupButtonPressedColor.ToVec4());
  buttonTimers[index] = kPressedTintTime;
  // Must come before the save, or the flush would miss the new choice.
  GameLanguage::SetSelectedLanguage(language);
  // The reload may be the last thing the player sees before leaving: the choice must be on disk.
  engine::Engine& e = engine::Engine::Get();
  e.prefs().Save();
  e.LoadScene(e.activeSceneName());
}

void LanguageMenuUI::ReopenSettingsAndHide() {
  // The settings dialog is asked for its overlay only in a level and only if this dialog was
  // opened with one. With no settings dialog set, this one still closes.
  if (SettingsMenuUI* settings = settingsUI.get()) settings->Initialise(isOnGameMenu && isShowingDarkOverlay);
  HideMenu();
}

void LanguageMenuUI::HideMenu() {
  using D = UIHelpers::CurrentDialog;
  // Any other value is left alone, so hiding this dialog does not take the back key from one that
  // is already current.
  if (UIHelpers::CurrentDialogActive == D::GameLanguage)
    UIHelpers::CurrentDialogActive = D::GameSettings;
  else if (UIHelpers::CurrentDialogActive == D::MenuLanguage)
    UIHelpers::CurrentDialogActive = D::MenuSettings;
  // The countdown restarts in full, even if the slide in had not finished; isOnScreen false with
  // isMoving true marks the way out.
  curTimeToMove = timeToMove;
  isOnScreen = false;
  isMoving = true;
}

void LanguageMenuUI::SetScaleLevel(int scaleLevel) {
  // Scales from the first-seen size, not the current one, so calls do not add up: level 2 followed
  // by level 3 gives 2.25 times, not 1.75 * 2.25. Levels other than 1 to 3 leave the scale as it
  // is.
  const glm::vec3 o = FirstSeenScale();
  glm::vec3& scale = transform().localScale;
  switch (scaleLevel) {
    case 1: scale = o * 0.925f; break;
    case 2: scale = o * 1.75f; break;
    case 3: scale = o * 2.25f; break;
    default: break;
  }
}

// Binds field names to members for both dialogs. Running state such as buttonTimers and
// placedCloseButton is not registered and starts from its initialisers in the class.
void RegisterSettingsAndLanguageDialogs(engine::ComponentRegistry& registry) {
  RegisterFitToScreenWidth(registry);
  registry.Register<SettingsMenuUI>("SettingsMenuUI")
      .Field("activePosReference", &SettingsMenuUI::activePosReference)
      .Field("menuController", &SettingsMenuUI::menuController)
      .Field("languageUI", &SettingsMenuUI::languageUI)
      .Field("pauseMenu", &SettingsMenuUI::pauseMenu)
      .Field("darkOverlay", &SettingsMenuUI::darkOverlay)
      .Field("musicButtonText", &SettingsMenuUI::musicButtonText)
      .Field("vibrateButtonText", &SettingsMenuUI::vibrateButtonText)
      .Field("sfxButtonText", &SettingsMenuUI::sfxButtonText)
      .Field("languageButton", &SettingsMenuUI::languageButton)
      .Field("musicButton", &SettingsMenuUI::musicButton)
      .Field("vibrateButton", &SettingsMenuUI::vibrateButton)
      .Field("sfxButton", &SettingsMenuUI::sfxButton)
      .Field("closeButton", &SettingsMenuUI::closeButton)
      .Field("musicSource", &SettingsMenuUI::musicSource)
      .Field("buttonSound", &SettingsMenuUI::buttonSound);
  registry.Register<LanguageMenuUI>("LanguageMenuUI")
      .Field("activePosReference", &LanguageMenuUI::activePosReference)
      .Field("settingsUI", &LanguageMenuUI::settingsUI)
      .Field("darkOverlay", &LanguageMenuUI::darkOverlay)
      .Field("englishButton", &LanguageMenuUI::englishButton)
      .Field("koreanButton", &LanguageMenuUI::koreanButton)
      .Field("frenchButton", &LanguageMenuUI::frenchButton)
      .Field("germanButton", &LanguageMenuUI::germanButton)
      .Field("portugueseButton", &LanguageMenuUI::portugueseButton)
      .Field("japaneseButton", &LanguageMenuUI::japaneseButton)
      .Field("spanishButton", &LanguageMenuUI::spanishButton)
      .Field("chineseSimpButton", &LanguageMenuUI::chineseSimpButton)
      .Field("chineseTradButton", &LanguageMenuUI::chineseTradButton)
      .Field("indonesianButton", &LanguageMenuUI::indonesianButton)
      .Field("italianButton", &LanguageMenuUI::italianButton)
      .Field("russianButton", &LanguageMenuUI::russianButton)
      .Field("closeButton", &LanguageMenuUI::closeButton)
      .Field("buttonSound", &LanguageMenuUI::buttonSound);
}
