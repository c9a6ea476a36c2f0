// The button bar: which button acts on a press, the callbacks it raises, colours and scene changes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "levels/game_save_state.h"
#include "play/dark_overlay.h"
#include "play/game_ui.h"
#include "tests/play/play_fixture.h"

namespace {

// Set by the FastForward material in the scene, which the bar takes as its normal colour. The four
// scene and state colours all differ, so an assertion can tell which button a colour came from.
const glm::vec4 kNormal{0.5f, 0.5f, 0.5f, 1.0f};           // the fast-forward button's colour
const glm::vec4 kReplay{0.4f, 0.6f, 0.8f, 0.5f};           // the base of the pressed colour
const glm::vec4 kPressed{0.44f, 0.66f, 0.88f, 1.0f};       // replay's x 1.1, alpha 1
const glm::vec4 kOther{0.9f, 0.2f, 0.1f, 1.0f};            // the other buttons' scene colour
const glm::vec4 kDarkened{0.4f, 0.4f, 0.4f, 1.0f};         // the normal colour x 0.8

// Six buttons in a row across the screen's middle, each with its own collider and material.
class ButtonBar : public play_testing::PlayTest {
 protected:
  // Replay and the level editor button load these two scenes by name, so both files are written
  // before any press. BuildScene stands apart from this so that the table test can run it again
  // for each row.
  void SetUp() override {
    PlayTest::SetUp();
    assets.Write("scenes/SceneGame.json", R"({"objects": []})");
    assets.Write("scenes/SceneLevelEditor.json", R"({"objects": []})");
    BuildScene();
  }
  // Reloading replaces every object, so the bar and click pointers are fetched again and the
  // callbacks are added to the new bar. Clearing the events first keeps one build's calls out of
  // the next.
  void BuildScene() {
    events.clear();
    // The overlay sits at z -5, between the camera at z -20 and the buttons at z 0, and its 40 by
    // 40 collider spans the whole row. It starts inactive, so taps reach the buttons until a test
    // shows it.
    LoadScene(R"({"objects": [
      {"name": "Cam", "position": [0, 0, -20], "components": [{"type": "Camera", "isMain": true}]},
      {"name": "Menu", "position": [-5, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.9, 0.2, 0.1, 1]}]}]},
      {"name": "FastForward", "position": [-3, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.5, 0.5, 0.5, 1]}]}]},
      {"name": "Replay", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.4, 0.6, 0.8, 0.5]}]}]},
      {"name": "LevelEditor", "position": [1, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.9, 0.2, 0.1, 1]}]}]},
      {"name": "Hint", "position": [3, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.9, 0.2, 0.1, 1]}]}]},
      {"name": "ForceHints", "position": [5, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": [{"color": [0.9, 0.2, 0.1, 1]}]}]},
      {"name": "Click", "components": [{"type": "AudioSource"}]},
      {"name": "Overlay", "active": false, "position": [0, 0, -5], "components": [
        {"type": "MeshRenderer", "materials": [{"color": [0, 0, 0, 0.6]}]},
        {"type": "BoxCollider", "size": [40, 40, 0.1]},
        {"type": "DarkOverlay", "darkOverlayCollider": "Overlay"}]},
      {"name": "Bar", "components": [{"type": "GameUI", "buttonMenu": "Menu", "buttonFastForward": "FastForward",
        "buttonReplay": "Replay", "buttonLevelEditor": "LevelEditor", "buttonHint": "Hint",
        "buttonForceHints": "ForceHints", "buttonSound": "Click"}]}]})");
    bar = &Get<GameUI>("Bar");
    click = &Get<engine::AudioSource>("Click");
    clickKeeper = click->shared_from_this();  // readable after a scene change
    // Gives the source a silent clip to play. Only the play count matters to these tests, not the
    // sound.
    click->clip = std::make_shared<engine::AudioClip>();
    click->clip->samples.assign(4410, 0.0f);
    bar->fastForwardActivated.Add(this, [this] { events.push_back("ffOn"); });
    bar->fastForwardDeactivated.Add(this, [this] { events.push_back("ffOff"); });
    bar->hintButtonPressed.Add(this, [this] { events.push_back("hint"); });
    bar->menuButtonPressed.Add(this, [this] { events.push_back("menu"); });
    // Hint mode lives in a singleton that outlasts the scene, so it is cleared here and the
    // returned value is dropped. A test that wants hint mode has to set it after this call.
    GameSaveState::Instance().CheckAndClearHintMode();
  }
  glm::vec2 At(const std::string& button) {
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(Obj(button).transform().position());
    return {s.x, s.y};
  }
  // Presses without lifting, so the pointer is still down when this returns. Fast forward depends
  // on that: it stays held until Release.
  void Tap(const std::string& button) {
    Down(At(button));
    Frame();
  }
  // Lifts the pointer where it last was, so the release happens at the place of the last press.
  void Release() {
    Up(eng().input().mousePosition());
    Frame();
  }
  glm::vec4 Colour(const std::string& button) {
    return Get<engine::Renderer>(button).material().GetColor("_Color");
  }
  // The serial keeps rising over the source's life, so the table test compares values taken before
  // and after a tap.
  int Clicks() const { return static_cast<int>(click->playSerial); }
  // Compares with a small tolerance because the tints are products of floats: 0.4 x 1.1 need not
  // equal 0.44 exactly.
  void ExpectColour(const std::string& button, const glm::vec4& c) {
    glm::vec4 got = Colour(button);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c[i], 1e-5) << button << " channel " << i;
  }

  GameUI* bar = nullptr;
  engine::AudioSource* click = nullptr;
  std::shared_ptr<engine::Component> clickKeeper;
  std::vector<std::string> events;
};

// How the bar is set when the press comes.
enum class Bar { All, HintOnly, None };

// One row of the press table: how the bar is set up, which button is tapped, and what the tap must
// cause. The expected events are the full list in order, so an extra callback fails the row too.
struct PressCase {
  const char* name;
  Bar accepts;
  bool fastForwardOff;
  bool hintMode;
  const char* button;
  std::vector<std::string> events;
  int clicks;
  const char* scene;  // the scene the frame loads, or ""
};

TEST_F(ButtonBar, EachButtonActsOnlyWhenTheBarTakesIt) {
  const std::vector<PressCase> cases = {
      {"menu", Bar::All, false, false, "Menu", {"menu"}, 1, ""},
      {"fast forward", Bar::All, false, false, "FastForward", {"ffOn"}, 1, ""},
      {"fast forward switched off", Bar::All, true, false, "FastForward", {}, 0, ""},
      {"replay", Bar::All, false, false, "Replay", {}, 2, "SceneGame"},
      {"replay in hint mode", Bar::All, false, true, "Replay", {}, 2, "SceneGame"},
      {"level editor", Bar::All, false, false, "LevelEditor", {}, 0, "SceneLevelEditor"},
      {"mark hints", Bar::All, false, false, "ForceHints", {}, 0, ""},
      {"hint", Bar::All, false, false, "Hint", {"hint"}, 1, ""},
      {"hint in hint mode", Bar::All, false, true, "Hint", {}, 0, ""},
      {"hint while only the hint is taken", Bar::HintOnly, false, false, "Hint", {"hint"}, 1, ""},
      {"hint in hint mode while only the hint is taken", Bar::HintOnly, false, true, "Hint", {}, 0, ""},
      {"menu while only the hint is taken", Bar::HintOnly, false, false, "Menu", {}, 0, ""},
      {"fast forward while only the hint is taken", Bar::HintOnly, false, false, "FastForward", {}, 0, ""},
      {"replay while only the hint is taken", Bar::HintOnly, false, false, "Replay", {}, 0, ""},
      {"hint with the bar off", Bar::None, false, false, "Hint", {}, 0, ""},
      {"menu with the bar off", Bar::None, false, false, "Menu", {}, 0, ""},
      {"replay with the bar off", Bar::None, false, false, "Replay", {}, 0, ""},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Also empties the event list and leaves hint mode, so the switches below must come after it.
    BuildScene();  // a fresh bar for each case
    if (c.accepts == Bar::HintOnly) bar->DisableUIMinusHint();
    if (c.accepts == Bar::None) bar->DisableUI();
    if (c.fastForwardOff) bar->DisableFastForwardButton();
    if (c.hintMode) GameSaveState::Instance().SetHintMode();
    Frame();  // start step
    // Read after the start step, so only plays caused by the tap are counted.
    const int before = Clicks();
    Tap(c.button);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Clicks() - before, c.clicks);
    // Tests the first character: an empty name stands for no scene change, and the active scene
    // must still be the fixture's own T.
    EXPECT_EQ(eng().activeSceneName(), std::string(*c.scene ? c.scene : "T"));
    // Limited to the replay rows that load a scene. A replay press the bar refuses has an empty
    // scene name and is skipped here.
    if (std::string(c.button) == "Replay" && *c.scene) {
      EXPECT_FALSE(GameSaveState::Instance().GetHintMode());  // the level restarts outside hint mode
    }
    // Each log check runs for every row and demands the line in one row and its absence in the
    // others. It matches on the row's name, so renaming that row means changing the string here as
    // well.
    EXPECT_EQ(eng().log().Contains("Marked hints to be recorded"), std::string(c.name) == "mark hints");
    EXPECT_EQ(eng().log().Contains("Banner hidden"), std::string(c.name) == "level editor");
    GameSaveState::Instance().CheckAndClearHintMode();
    // The log belongs to the engine, not the scene, so a line left by one row would still be found
    // in the next.
    eng().log().ClearLines();
  }
}

// The tap itself runs one frame and the tint lasts 0.1 s. Four more frames at 1/60 s fall short of
// that, and three further ones make 7/60 = 0.117 s, which is past it.
TEST_F(ButtonBar, PressedButtonsTakeThePressedColourForATenth) {
  Frame();
  EXPECT_EQ(bar->buttonInitialColor, kNormal);
  ExpectColour("Menu", kOther);
  Tap("Menu");
  ExpectColour("Menu", kPressed);
  Frames(4);  // 0.067 s
  ExpectColour("Menu", kPressed);
  Frames(3);  // 0.117 s
  ExpectColour("Menu", kNormal);  // every button comes back in the normal colour
  ExpectColour("Replay", kReplay);
  // Once the colour is back, no timer and no button waiting for its colour may remain.
  EXPECT_TRUE(bar->buttonTimers.empty());
  EXPECT_TRUE(bar->buttonsToRecolor.empty());
}

// Half a second of frames is five times the tenth after which other buttons get their colour back,
// so only the release can end this tint.
TEST_F(ButtonBar, FastForwardIsHeldUntilThePointerGoesUp) {
  Frame();
  Tap("FastForward");
  Frames(30);  // no timed restore: the colour stays while held
  ExpectColour("FastForward", kPressed);
  EXPECT_TRUE(bar->hasPressedFastForward);
  Release();
  ExpectColour("FastForward", kNormal);
  EXPECT_EQ(events, (std::vector<std::string>{"ffOn", "ffOff"}));
  Release();  // a second release raises nothing more
  EXPECT_EQ(events, (std::vector<std::string>{"ffOn", "ffOff"}));
}

// The Menu tap comes after the bar is off and must add no event, yet the release still has to
// raise ffOff. Otherwise whoever listens would be left in fast forward.
TEST_F(ButtonBar, AHoldBegunBeforeTheBarWasSwitchedOffStillEnds) {
  Frame();
  Tap("FastForward");
  bar->DisableUI();
  Tap("Menu");
  Release();
  EXPECT_EQ(events, (std::vector<std::string>{"ffOn", "ffOff"}));
}

// The darkened colour is 0.5 x 0.8 = 0.4 in each channel. It is checked again after a press and
// release, since neither may bring back the normal colour.
TEST_F(ButtonBar, ASwitchedOffFastForwardIsDarkenedAndIgnored) {
  Frame();
  bar->DisableFastForwardButton();
  ExpectColour("FastForward", kDarkened);
  Tap("FastForward");
  Release();
  EXPECT_TRUE(events.empty());
  ExpectColour("FastForward", kDarkened);
}

// The bar must remember 0.5 as its normal colour even though the button already shows 0.4 by the
// start step. If it took the darkened value, Menu would come back too dark after its press.
TEST_F(ButtonBar, SwitchingFastForwardOffBeforeTheStartStepKeepsTheNormalColour) {
  bar->DisableFastForwardButton();  // the controller's board building can run first
  Frame();
  EXPECT_EQ(bar->buttonInitialColor, kNormal);
  Tap("Menu");
  Frames(10);
  ExpectColour("Menu", kNormal);
  ExpectColour("FastForward", kDarkened);
}

// All six buttons are tried under one overlay, and the release must not raise ffOff either,
// because no hold began. The last tap shows that the same bar works again once the overlay is
// hidden.
TEST_F(ButtonBar, ThePopupOverlayTakesTheTapsMeantForTheBar) {
  Frame();
  Get<DarkOverlay>("Overlay").ShowOverlay();
  for (const char* b : {"Menu", "FastForward", "Replay", "LevelEditor", "Hint", "ForceHints"}) Tap(b);
  Release();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(eng().activeSceneName(), "T");
  Get<DarkOverlay>("Overlay").HideOverlay();
  Tap("Menu");
  EXPECT_EQ(events, std::vector<std::string>{"menu"});
}

TEST_F(ButtonBar, APressThatMissesEveryButtonDoesNothing) {
  Frame();
  Down({10, 10});
  Frame();
  Release();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Clicks(), 0);
}

// Removes the fixture's own subscriber, so the press finds an empty callback. The tint shows that
// the press was still handled.
TEST_F(ButtonBar, ACallbackWithoutSubscribersIsSkipped) {
  Frame();
  bar->menuButtonPressed.Clear();
  Tap("Menu");
  ExpectColour("Menu", kPressed);
}

}  // namespace
