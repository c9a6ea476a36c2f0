// Input scripts: parsing, errors with line numbers, and playback into pointer input.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/input/input_script.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::InputEvent;

// Blank lines and comments give no event, a carriage return before the newline is ignored, and a
// tap's name runs to the end of the line, spaces included. The last line of the script has the
// lowest frame and comes out first; the two events of frame 3 keep their order in the text.
TEST(InputScript, ParsesEveryEventKind) {
  auto ev = engine::ParseInputScript(
      "# comment\n\n3 down 10 20\n3 move 11 21\n4 up 12 22\r\n5 key back\n6 tap Play Button\n"
      "7 drag-world 0 0 0 4.5 0 0 10\n1 down 0 0\n");
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[0].frame, 1);  // sorted by frame
  EXPECT_EQ(ev[1].kind, InputEvent::Kind::Down);
  EXPECT_EQ(ev[1].pixel, glm::vec2(10, 20));
  EXPECT_EQ(ev[2].kind, InputEvent::Kind::Move);
  EXPECT_EQ(ev[3].kind, InputEvent::Kind::Up);
  EXPECT_EQ(ev[4].kind, InputEvent::Kind::Back);
  EXPECT_EQ(ev[5].object, "Play Button");
  EXPECT_EQ(ev[6].to, glm::vec3(4.5f, 0, 0));
  EXPECT_EQ(ev[6].frames, 10);
}

// Key names map to the engine's key codes, with a digit such as 7 becoming Digit7. Text keeps its
// inner spaces, so "12 b" arrives whole.
TEST(InputScript, ParsesKeysTextAndTheRightButton) {
  auto ev = engine::ParseInputScript("1 key s\n2 key backspace\n3 text 12 b\n4 right-down 5 6\n5 right-up 7 8\n6 key 7\n");
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_EQ(ev[0].kind, InputEvent::Kind::Key);
  EXPECT_EQ(ev[0].key, static_cast<int>(engine::Key::S));
  EXPECT_EQ(ev[1].key, static_cast<int>(engine::Key::Backspace));
  EXPECT_EQ(ev[2].kind, InputEvent::Kind::Text);
  EXPECT_EQ(ev[2].text, "12 b");
  EXPECT_EQ(ev[3].kind, InputEvent::Kind::RightDown);
  EXPECT_EQ(ev[3].pixel, glm::vec2(5, 6));
  EXPECT_EQ(ev[4].kind, InputEvent::Kind::RightUp);
  EXPECT_EQ(ev[5].key, static_cast<int>(engine::Key::Digit7));
}

TEST(InputScript, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"x down 1 2", ":1: expected a frame number"},
      {"0 down 1 2", ":1: expected a frame number"},
      {"1\n2 jump", ":1: missing event"},
      {"1 down 1", "'down' takes 2 values"},
      {"1 down 1 y", "'y' is not a number"},
      {"1 key wibble", "unknown key 'wibble'"},
      {"1 key", "'key' takes one key name"},
      {"1 text", "'text' needs the text"},
      {"1 right-down 4", "'right-down' takes 2 values"},
      {"1 tap", "needs an object name"},
      {"1 drag-world 0 0 0 1 1 1", "takes X1 Y1 Z1 X2 Y2 Z2 FRAMES"},
      {"1 drag-world 0 0 0 1 1 1 0", "FRAMES must be"},
      {"\n\n1 fly 2 3", "script:3: unknown event 'fly'"},
  };
  for (auto [text, expected] : cases) {
    try {
      engine::ParseInputScript(text, "script");
      // Reaching this line means the bad script was accepted.
      ADD_FAILURE() << text;
    } catch (const engine::InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << text << " -> " << e.what();
    }
  }
}

// Plays scripts against a 1000 by 2000 screen. The camera looks at the world origin, which lands
// on pixel (500, 1000), and one world unit covers 2000 / (2 * 10) = 100 pixels.
class Playback : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    eng().SetScreenSize(1000, 2000);
    assets.Write("scenes/I.json", R"({"objects": [
      {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true,
        "orthographicSize": 10}]},
      {"name": "Button", "position": [2, 3, 0], "components": [{"type": "BoxCollider"}]}]})");
    eng().LoadSceneNow("I");
  }
  // Runs frame f of the player and reports the pointer state.
  std::string Frame(engine::InputPlayer& p, long f) {
    // The new input frame has to begin before the player applies its events, so that the press and
    // release states belong to this frame.
    eng().input().BeginFrame();
    p.Apply(eng(), f);
    const auto& in = eng().input();
    // The state is read before the engine frame runs, so it shows just what the player applied.
    // Down and up are tested before held, because they mark the frame in which the button changed.
    std::string s = in.GetMouseButtonDown() ? "down" : in.GetMouseButtonUp() ? "up" : in.GetMouseButton() ? "held" : "-";
    eng().Frame(1.0f / 60.0f);
    return s;
  }
};

// A tap takes two frames: it presses at the object's place on screen in its own frame and releases
// in the next. The player is therefore finished after frame 4, though the last line of the script
// says 3.
TEST_F(Playback, ScriptPixelsAreTopLeftAndTapsPressThenRelease) {
  engine::InputPlayer p(engine::ParseInputScript("1 down 100 200\n2 up 100 200\n3 tap Button\n"));
  EXPECT_EQ(Frame(p, 1), "down");
  // 200 pixels from the top is 2000 - 200 = 1800 from the bottom.
  EXPECT_EQ(eng().input().mousePosition(), glm::vec2(100, 1800));
  EXPECT_EQ(Frame(p, 2), "up");
  EXPECT_EQ(Frame(p, 3), "down");
  glm::vec2 at = eng().input().mousePosition();
  // 100 pixels a unit (half-height 10 over 1000 pixels); the button stands at world (2, 3).
  EXPECT_NEAR(at.x, 700.0f, 0.5f);
  EXPECT_NEAR(at.y, 1300.0f, 0.5f);
  EXPECT_EQ(Frame(p, 4), "up");
  EXPECT_TRUE(p.finished());
}

// Four frames of drag are four equal steps after the press. The pointer goes down at x 500 in
// frame 1, moves 100 pixels a frame, and is released at 500 + 4 * 100 = 900 in frame 5.
TEST_F(Playback, WorldDragSpreadsOverItsFrames) {
  engine::InputPlayer p(engine::ParseInputScript("1 drag-world 0 0 0 4 0 0 4\n"));
  EXPECT_EQ(Frame(p, 1), "down");
  EXPECT_NEAR(eng().input().mousePosition().x, 500.0f, 0.5f);
  EXPECT_EQ(Frame(p, 2), "held");
  EXPECT_NEAR(eng().input().mousePosition().x, 600.0f, 0.5f);
  Frame(p, 3);
  Frame(p, 4);
  EXPECT_EQ(Frame(p, 5), "up");
  EXPECT_NEAR(eng().input().mousePosition().x, 900.0f, 0.5f);
}

TEST(Options, ParsesAndRejects) {
  engine::GameHooks hooks;
  // An option added by the game takes one value, and the parser hands it back as a name and value
  // pair in the game list.
  hooks.options.push_back({"--level", "T/P/L", "play a level"});
  std::string err;
  auto o = engine::ParseOptions({"--headless", "--frames", "30", "--size", "540x960", "--screenshot", "5:a.png",
                                 "--level", "1/2/3", "--lang", "fr_FR", "--seed", "9"},
                                hooks, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 30);
  EXPECT_EQ(o->width, 540);
  EXPECT_EQ(o->screenshots.at(0).file, "a.png");
  EXPECT_EQ(o->game.at(0), (std::pair<std::string, std::string>{"--level", "1/2/3"}));
  // One case each for a count below 1, a size that is not WxH, an unknown option, a screenshot
  // without its frame and an option without its value.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frames", "0"}, {"--size", "big"}, {"--nope"},
                                       {"--screenshot", "x.png"}, {"--input"}}) {
    // Cleared each round, so a message left by the previous case can't pass for this one.
    err.clear();
    EXPECT_FALSE(engine::ParseOptions(bad, hooks, err)) << bad[0];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
