// The play scene's cards in one headless scene, a stand-in for the controller's per-state calls into
// them, and frame-by-frame taps and back-key presses.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/level_pack_manager.h"
#include "localisation/game_language.h"
#include "play/dark_overlay.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/game_state.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/play_screens.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "tests/play/play_fixture.h"

namespace screens_testing {

// Makes the calls the controller makes into the cards in its state: the four paused screens in
// Paused, the result card in BallCrash and Finish.
class ControllerStandIn : public engine::Component {
 public:
  // Filled from the scene through the fields registered in ScreensTest::SetUp. Update uses them
  // unchecked, so a scene with this component must name all five cards.
  engine::Ref<ShopGameUI> shop;
  engine::Ref<SettingsMenuUI> settings;
  engine::Ref<LanguageMenuUI> language;
  engine::Ref<PauseMenu> pause;
  engine::Ref<EndGameUI> endGame;
  // Set by the tests themselves. While it is None no card is updated, so a card that was opened
  // does not move until the state is changed.
  GameState state = GameState::None;

  // In Paused all four screens are updated each frame, whichever one is open. That lets one card
  // finish sliding out while another slides in, as happens between pause and settings.
  void Update() override {
    if (state == GameState::Paused) {
      shop->UpdateShop();
      settings->UpdateSettingsUI();
      language->UpdateLangaugeUI();
      pause->UpdatePause();
    } else if (state == GameState::BallCrash || state == GameState::Finish) {
      endGame->UpdateEndGame(state);
    }
  }
};

using nlohmann::json;

// A braced list made up only of pairs that begin with a string becomes a JSON object, and other
// lists become arrays. Component lists therefore go through json::array, which keeps them arrays
// whatever they hold. Child positions are relative to the parent.
inline json Object(const std::string& name, glm::vec3 p, json components, json children = json::array()) {
  json o = {{"name", name}, {"position", {p.x, p.y, p.z}}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}
// The collider is what a tap can hit, and the renderer carries the material whose tint Colour
// reads back.
inline json Button(const std::string& name, glm::vec3 p) {
  return Object(name, p,
                json::array({{{"type", "BoxCollider"}},
                             {{"type", "MeshRenderer"}, {"materials", json::array({{{"color", {1, 1, 1, 1}}}})}}}));
}
inline json Text(const std::string& name, glm::vec3 p) { return Object(name, p, json::array({{{"type", "SdfText"}}})); }
// The source has no clip. Plays needs only its serial, and a test that needs real playback, such
// as the music one, assigns a clip itself.
inline json Sound(const std::string& name) { return Object(name, {0, 0, 0}, json::array({{{"type", "AudioSource"}}})); }

// Camera at z -20 looking along +z; cards at z 0 in front of the overlay at z 2. Cards wait off
// screen; their anchors sit in a column at x 0.
inline std::string ScreensScene() {
  // Components point at other objects by path from the scene root, such as Pause/Resume for the
  // child Resume of Pause. Renaming an object means changing the paths that lead to it.
  json objects = json::array();
  objects.push_back(Object("Cam", {0, 0, -20}, json::array({{{"type", "Camera"}, {"isMain", true}}})));
  // The overlay is its own collider reference. At z 2 it lies behind the cards as seen from the
  // camera, so a tap on a card's button meets the button first.
  json overlay =
      Object("Overlay", {0, 0, 2},
             json::array({{{"type", "MeshRenderer"}, {"materials", json::array({{{"color", {0, 0, 0, 0.6}}}})}},
                          {{"type", "BoxCollider"}, {"size", {60, 60, 0.1}}},
                          {{"type", "DarkOverlay"}, {"darkOverlayCollider", "Overlay"}}}));
  // Set before the push below, which copies the object: a change made afterwards would not reach
  // the scene.
  overlay["active"] = false;
  objects.push_back(overlay);
  for (const char* s : {"Click", "Ding", "KeyDing", "Ticker", "Celebrate", "Music"}) objects.push_back(Sound(s));

  // Pause card.
  objects.push_back(Object("PauseAnchor", {0, 0, 0}, json::array()));
  // Waits 25 units left of its anchor, which is also where the tests expect it after sliding out.
  // It refers to Settings, and Settings refers back to it, so one of the two names an object that
  // comes later in the list.
  objects.push_back(Object(
      "Pause", {-25, 0, 0},
      json::array({{{"type", "PauseMenu"},
                    {"settingsUI", "Settings"},
                    {"activePosReference", "PauseAnchor"},
                    {"darkOverlay", "Overlay"},
                    {"mainMenuButton", "Pause/MainMenu"},
                    {"resumeButton", "Pause/Resume"},
                    {"settingsButton", "Pause/SettingsButton"},
                    {"buttonSound", "Click"},
                    {"dingSound", "Ding"}}}),
      json::array({Button("MainMenu", {-3, 0, 0}), Button("SettingsButton", {0, 0, 0}), Button("Resume", {3, 0, 0})})));

  // Settings card.
  objects.push_back(Object("SettingsAnchor", {0, -4, 0}, json::array()));
  // Its row of buttons is at y -4 while the pause card's is at y 0, so the two rows stay apart
  // when both cards are in view. The labels sit one unit above their buttons.
  objects.push_back(
      Object("Settings", {-25, -4, 0},
             json::array({{{"type", "SettingsMenuUI"},
                           {"activePosReference", "SettingsAnchor"},
                           {"pauseMenu", "Pause"},
                           {"darkOverlay", "Overlay"},
                           {"musicButtonText", "Settings/MusicLabel"},
                           {"vibrateButtonText", "Settings/VibrateLabel"},
                           {"sfxButtonText", "Settings/SfxLabel"},
                           {"musicButton", "Settings/Music"},
                           {"vibrateButton", "Settings/Vibrate"},
                           {"sfxButton", "Settings/Sfx"},
                           {"closeButton", "Settings/Close"},
                           {"musicSource", "Music"},
                           {"buttonSound", "Click"}}}),
             json::array({Button("Music", {-3, 0, 0}), Button("Sfx", {-1, 0, 0}), Button("Vibrate", {1, 0, 0}),
                          Button("Close", {3, 0, 0}), Text("MusicLabel", {-3, 1, 0}), Text("SfxLabel", {-1, 1, 0}),
                          Text("VibrateLabel", {1, 1, 0})})));
  objects.push_back(Object("Language", {0, 0, 0}, json::array({{{"type", "LanguageMenuUI"}}})));

  // Hint shop.
  objects.push_back(Object("ShopAnchor", {0, 4, 0}, json::array()));
  // Waits 25 units to the left like the other two paused cards, with its anchor at y 4, clear of
  // both of their rows.
  objects.push_back(Object("Shop", {-25, 4, 0},
                           json::array({{{"type", "ShopGameUI"},
                                         {"activePosReference", "ShopAnchor"},
                                         {"darkOverlay", "Overlay"},
                                         {"hintText", "Shop/Count"},
                                         {"backButton", "Shop/Back"},
                                         {"buttonSound", "Click"}}}),
                           json::array({Button("Back", {3, 0, 0}), Text("Count", {0, 1, 0})})));

  // Tutorial card.
  objects.push_back(Object("DialogAnchor", {0, 8, 0}, json::array()));
  // This card waits on the right, at x 100, unlike the cards that wait on the left.
  objects.push_back(Object("Dialog", {100, 8, 0},
                           json::array({{{"type", "GameDialog"},
                                         {"darkOverlay", "Overlay"},
                                         {"activePositionRef", "DialogAnchor"},
                                         {"titleText", "Dialog/Title"},
                                         {"dialogText", "Dialog/Text"},
                                         {"okayButton", "Dialog/Ok"},
                                         {"closeButtonX", "Dialog/CloseX"},
                                         {"buttonSound", "Click"}}}),
                           json::array({Button("Ok", {0, -1, 0}), Button("CloseX", {3, 1, 0}), Text("Title", {0, 1, 0}),
                                        Text("Text", {0, 0, 0})})));

  // Result card: stars at scale 1.5, the key panel below the button row.
  json star = Object("Star", {0, 0, 0}, json::array());
  // The object serves as a template: the loop copies it, so each star gets this scale and only its
  // name and position change.
  star["scale"] = 1.5;
  json stars = json::array();
  for (int i = 1; i <= 3; ++i) {
    json s = star;
    s["name"] = "Star" + std::to_string(i);
    // Gives x = -1, 1 and 3 for stars 1, 2 and 3, all at y 2.
    s["position"] = {-3 + 2 * i, 2, 0};
    stars.push_back(s);
  }
  json endChildren = stars;
  // These labels share one spot. They have no colliders and are read by path, so the overlap does
  // not affect taps or text checks.
  for (const char* t : {"Title", "Target", "Moves", "MovesShadow", "HintCounter", "ProgressText"})
    endChildren.push_back(Text(t, {0, 3, 0}));
  // The bar's fill is an empty child object, which is enough for a test to look at its transform.
  endChildren.push_back(Object("Progress", {0, 4, 0},
                               json::array({{{"type", "ProgressBar"}, {"barTransform", "EndCard/Progress/Fill"}}}),
                               json::array({Object("Fill", {0, 0, 0}, json::array())})));
  // The extra panel level shows up in the paths: the button is EndCard/ButtonsPanel/Next, and its
  // position adds up from the card, the panel and the button.
  endChildren.push_back(
      Object("ButtonsPanel", {0, -2, 0}, json::array(),
             json::array({Button("Menu", {-3, 0, 0}), Button("Restart", {0, 0, 0}), Button("Next", {3, 0, 0})})));
  // KeyAdded carries both the text and the component that moves it, so one path serves for both.
  endChildren.push_back(Object(
      "KeyPanel", {0, -5, 0}, json::array(),
      json::array(
          {Object("Key", {1, 0, 0}, json::array()), Text("KeyNum", {2, 0, 0}),
           Object("KeyAdded", {2, 1, 0}, json::array({{{"type", "SdfText"}}, {{"type", "FloatingTextRiser"}}}))})));
  // Takes the same place as the key panel, three units below the buttons.
  endChildren.push_back(Object("HintPanel", {0, -5, 0}, json::array()));
  endChildren.push_back(Object("KeyParticles", {0, 0, 0}, json::array({{{"type", "ParticleSystem"}}})));
  objects.push_back(Object("EndAnchor", {0, 0, 0}, json::array()));
  // Points at the tutorial card as well as its own children, so Dialog has to be in any scene that
  // uses this card.
  objects.push_back(Object("EndCard", {-25, 0, 0},
                           json::array({{{"type", "EndGameUI"},
                                         {"activePosReference", "EndAnchor"},
                                         {"gameDialog", "Dialog"},
                                         {"keyParticles", "EndCard/KeyParticles"},
                                         {"keyAddedText", "EndCard/KeyPanel/KeyAdded"},
                                         {"endGameStar1", "EndCard/Star1"},
                                         {"endGameStar2", "EndCard/Star2"},
                                         {"endGameStar3", "EndCard/Star3"},
                                         {"menuButton", "EndCard/ButtonsPanel/Menu"},
                                         {"restartButton", "EndCard/ButtonsPanel/Restart"},
                                         {"nextLevelButton", "EndCard/ButtonsPanel/Next"},
                                         {"hintCounter", "EndCard/HintCounter"},
                                         {"titleText", "EndCard/Title"},
                                         {"targetMovesText", "EndCard/Target"},
                                         {"moveCountText", "EndCard/Moves"},
                                         {"moveCountTextShadow", "EndCard/MovesShadow"},
                                         {"keyNumText", "EndCard/KeyPanel/KeyNum"},
                                         {"levelProgressText", "EndCard/ProgressText"},
                                         {"buttonSound", "Click"},
                                         {"dingSound", "Ding"},
                                         {"keyDingSound", "KeyDing"},
                                         {"progressTickerSound", "Ticker"},
                                         {"buttonsPanel", "EndCard/ButtonsPanel"},
                                         {"keyPanel", "EndCard/KeyPanel"},
                                         {"rewardedHintPanel", "EndCard/HintPanel"},
                                         {"keyProperObject", "EndCard/KeyPanel/Key"},
                                         {"levelProgressBar", "EndCard/Progress"}}}),
                           endChildren));

  // Pack-complete card, parked far away until it takes over.
  objects.push_back(Object("PackAnchor", {0, 0, -1}, json::array()));
  // At z -1 it is one unit nearer the camera than the result card, so its menu button is met first
  // where the two overlap.
  objects.push_back(
      Object("PackCard", {50, 50, -1},
             json::array({{{"type", "EndGamePackCompleteUI"},
                           {"activePosReference", "PackAnchor"},
                           {"menuButton", "PackCard/PackMenu"},
                           {"buttonSound", "Click"},
                           {"celebrateSound", "Celebrate"},
                           {"titleText", "PackCard/Title"},
                           {"packNameText", "PackCard/PackName"},
                           {"explodingStars", "PackCard/Burst"}}}),
             json::array({Button("PackMenu", {0, -2, 0}), Text("Title", {0, 2, 0}), Text("PackName", {0, 1, 0}),
                          Object("Burst", {0, 0, 0}, json::array({{{"type", "ParticleSystem"}}}))})));

  // The keys here must match the field names registered in ScreensTest::SetUp, and the values are
  // the root names of the cards above.
  objects.push_back(Object("Controller", {0, 0, 0},
                           json::array({{{"type", "ControllerStandIn"},
                                         {"shop", "Shop"},
                                         {"settings", "Settings"},
                                         {"language", "Language"},
                                         {"pause", "Pause"},
                                         {"endGame", "EndCard"}}})));
  // Returned as text, so a test can parse it, add objects or references, and load the changed
  // scene instead.
  return json{{"objects", objects}}.dump();
}

class ScreensTest : public play_testing::PlayTest {
 protected:
  // The base set-up comes first because it starts the engine whose registry is used here. No scene
  // is loaded yet, which leaves tests free to write levels or pick one before the cards start.
  void SetUp() override {
    PlayTest::SetUp();
    LevelPackManager::ResetForTests();
    RegisterPlayScreenComponents(eng().registry());
    eng()
        .registry()
        .Register<ControllerStandIn>("ControllerStandIn")
        .Field("shop", &ControllerStandIn::shop)
        .Field("settings", &ControllerStandIn::settings)
        .Field("language", &ControllerStandIn::language)
        .Field("pause", &ControllerStandIn::pause)
        .Field("endGame", &ControllerStandIn::endGame);
    // Empty scenes for the buttons that leave the level, so a test can check the active scene's
    // name after the press.
    assets.Write("scenes/SceneMenu.json", R"({"objects": []})");
    assets.Write("scenes/SceneGame.json", R"({"objects": []})");
    // The label checks compare English strings, so the language is fixed rather than left to
    // whatever was chosen before.
    GameLanguage::SetSelectedLanguage(Language::English);
  }
  void TearDown() override {
    // Done on the way out too, because the manager is process-wide and would otherwise carry this
    // test's packs into tests that do not use this fixture.
    LevelPackManager::ResetForTests();
    PlayTest::TearDown();
  }

  // Levels 1..count of a pack, each with the given target.
  void WriteLevels(GameTheme theme, int pack, int count, int minMoves = 5) {
    // Level 3 of pack 2 in the theme with value 0 goes to levels/0/2/3info and, with the default
    // target, holds the text minMoves,5.
    for (int level = 1; level <= count; ++level)
      assets.Write("levels/" + std::to_string(static_cast<int>(theme)) + "/" + std::to_string(pack) + "/" +
                       std::to_string(level) + "info",
                   "minMoves," + std::to_string(minMoves));
    // Comes after the files are written, so nothing the manager held before them is kept.
    LevelPackManager::ResetForTests();
  }
  void Select(GameTheme theme, int pack, int level) {
    GameSaveState& s = GameSaveState::Instance();
    (void)s.CurrentGameTheme();  // the first read brings back the stored theme; do it before setting
    // The same name reads without an argument and stores with one. Were the first read to come
    // after this call, the stored theme would replace the one set here.
    s.CurrentGameTheme(theme);
    s.currentLevelPack(pack);
    s.currentGameLevel(level);
  }

  // Called by the derived fixtures, not by SetUp, so standIn is null until then. A fixture that
  // loads its own variant of the scene has to set standIn itself.
  void LoadScreens() {
    LoadScene(ScreensScene());
    standIn = &Get<ControllerStandIn>("Controller");
  }

  // One frame with this frame's input.
  void Step(float dt = kDt) {
    // Has its own queue of one tap and one back press, so input queued through Down or Up is not
    // sent by this method. Both entries are emptied before the engine runs, so a press lasts for a
    // single frame.
    engine::Input& in = eng().input();
    in.BeginFrame();
    if (tapAt_) in.PointerDown(*tapAt_);
    if (back_) in.BackPressed();
    tapAt_.reset();
    back_ = false;
    eng().Frame(dt);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Runs frames until the condition holds (at most limit frames); the frames taken.
  template <class F>
  int StepUntil(F done, int limit = 600) {
    // A frame always runs before the first check, so the result is at least 1 even if the
    // condition already held. Running out of frames records a failure but does not stop the test,
    // which goes on with -1. The default limit is about 9.4 s of game time.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    ADD_FAILURE() << "condition not reached in " << limit << " frames";
    return -1;
  }
  // Aims at where the object is now and runs the frame at once. A card should therefore have
  // finished sliding in before its buttons are tapped. No release is sent afterwards.
  void Tap(const std::string& path) {
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(Obj(path).transform().position());
    tapAt_ = glm::vec2(s.x, s.y);
    Step();
  }
  void Back() {
    back_ = true;
    Step();
  }

  // World position, so a parked card's children are reported off screen along with it.
  glm::vec3 Pos(const std::string& path) { return Obj(path).transform().position(); }
  glm::vec4 Colour(const std::string& path) { return Get<engine::Renderer>(path).material().GetColor("_Color"); }
  std::string TextOf(const std::string& path) { return Get<engine::SdfText>(path).text; }
  // A running total for that source, so tests store it before a press and compare afterwards.
  int Plays(const std::string& sound) { return static_cast<int>(Get<engine::AudioSource>(sound).playSerial); }
  // Counts the log lines that a pulse leaves, since a headless run has nothing else to observe.
  // The total covers all lines still in the log, so tests compare two readings.
  int Haptics() {
    int n = 0;
    for (const std::string& l : eng().log().lines())
      if (l.find("Haptic feedback") != std::string::npos) ++n;
    return n;
  }

  // A slide of 0.2 s takes 12.8 of these steps and so ends on the 13th, and a tint of 0.1 s takes
  // 6.4 and so ends on the 7th.
  static constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so timings come out in whole frames
  ControllerStandIn* standIn = nullptr;

 private:
  // Empty means no tap in the next frame, which leaves every pixel, including the origin, usable
  // as a target.
  std::optional<glm::vec2> tapAt_;
  bool back_ = false;
};

// The tolerance absorbs float error from the easing and the parent transforms. Each axis is
// checked on its own, so a failure shows which one is off.
inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// The same check for colours, naming the channel because the loop gives every failure the same
// source line.
inline void ExpectNear(const glm::vec4& a, const glm::vec4& b, float eps = 1e-4f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], eps) << "channel " << i;
}

}  // namespace screens_testing
