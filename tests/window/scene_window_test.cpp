// The real executable on the window test scene: screenshots show the lit box, the sphere, the
// textured quad, the particle burst, the texts in five scripts and the curved title; the same
// scene runs headless with the same logic.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "engine/resources/assets.h"
#include "localisation/curved_text.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

// Runs the game's executable as a child process on one scene, then judges the pictures or the log
// it leaves behind. For the pictures, HeadlessLayout plays the same scene inside the test for the
// same number of frames and projects its objects to screen pixels, so the checks know where to
// look instead of carrying fixed positions. Shot then reads the saved pictures at those places and
// compares colours with tolerances. The frame counts and the 540 by 960 size must agree between
// the two runs, or the positions no longer match the picture.
constexpr int kW = 540, kH = 960;

// Both corners are counted as inside when Shot::Count walks the box. The origin is that of
// WorldToScreenPoint, and Shot::At turns it over for the picture's rows.
struct Rect {
  float x0, y0, x1, y1;  // screen pixels, origin bottom-left
};

// Where the scene's objects land on screen, worked out by running the scene headless.
struct Layout {
  std::map<std::string, glm::vec2> points;
  std::map<std::string, Rect> texts;
  float titleCurveScale = 0;
  int sparksAtFrame4 = 0;
};

// Steps 4 and then 8 frames, 12 in all, to match the screenshots asked for at frames 4 and 12. The
// result holds plain values only, so it outlives the engine, which is destroyed on return.
Layout HeadlessLayout() {
  Layout l;
  engine::EngineOptions o;
  o.assetsDir = testing_support::RepoAssets();
  o.screenWidth = kW;
  o.screenHeight = kH;
  o.logToStderr = false;
  engine::Engine e(o);
  // Has to come before the scene loads, because the Title's CurvedText component is fetched below
  // and used without a null check.
  quenza::RegisterCurvedText(e.registry());
  e.LoadSceneNow("WindowTest");
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // Input is opened for each frame before the logic runs, the same order as the window
      // fixture's Draw.
      e.input().BeginFrame();
      e.Frame(1.0f / 60.0f);
    }
  };
  step(4);
  // Taken here, between the two step calls, so that it belongs to the early picture and not to the
  // late one.
  l.sparksAtFrame4 = e.activeScene()->Find("Sparks")->GetComponent<engine::ParticleSystem>()->particleCount();
  step(8);
  engine::Camera* cam = engine::Camera::main();
  // Drops the depth that WorldToScreenPoint returns and keeps x and y.
  auto screen = [&](glm::vec3 w) { return glm::vec2(cam->WorldToScreenPoint(w)); };
  for (const char* name : {"Box", "Sphere", "Picture", "Sparks"})
    l.points[name] = screen(e.activeScene()->Find(name)->transform().position());
  l.points["Floor"] = screen(glm::vec3(-2.6f, -2.2f, 1.5f));  // floor top, clear of objects and shadows
  for (const char* name : {"Title", "English", "Russian", "Chinese", "Japanese", "Korean"}) {
    engine::GameObject* obj = e.activeScene()->Find(name);
    auto* t = obj->GetComponent<engine::SdfText>();
    // Starts inside out, so the first vertex sets all four sides. A text without vertices keeps a
    // width of -2e9 and fails the width check in the test.
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    // Vertices are local to the object, so each goes through its transform to the world and then
    // through the camera to the screen.
    for (const glm::vec3& v : t->mesh().vertices) {
      glm::vec2 s = screen(obj->transform().TransformPoint(v));
      r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x), std::max(r.y1, s.y)};
    }
    l.texts[name] = r;
  }
  l.titleCurveScale = e.activeScene()->Find("Title")->GetComponent<quenza::CurvedText>()->CurveScale;
  return l;
}

class Shot {
 public:
  explicit Shot(std::shared_ptr<engine::Texture> t) : t_(std::move(t)) {}
  // Must hold before At or Count is used: At takes kW as the row length and does not look at the
  // texture's real size.
  bool ok() const { return t_ && t_->width == kW && t_->height == kH; }
  // Fractions are cut off and positions outside the picture are pulled to the nearest edge pixel,
  // so a box that runs over the edge can still be counted.
  glm::ivec3 At(float x, float yFromBottom) const {
    const int xi = std::clamp(static_cast<int>(x), 0, kW - 1);
    // The picture's rows start at the top: yFromBottom 0 reads row 959 and yFromBottom 959 reads
    // row 0.
    const int yi = std::clamp(kH - 1 - static_cast<int>(yFromBottom), 0, kH - 1);
    const std::size_t i = (static_cast<std::size_t>(yi) * kW + xi) * 4;
    return {t_->rgba[i], t_->rgba[i + 1], t_->rgba[i + 2]};
  }
  // Counts the pixels for which the predicate holds, with both end rows and columns included.
  // Columns or rows beyond the picture count its edge pixels again.
  template <class Pred>
  int Count(Rect r, Pred pred) const {
    int n = 0;
    for (int y = static_cast<int>(r.y0); y <= static_cast<int>(r.y1); ++y)
      for (int x = static_cast<int>(r.x0); x <= static_cast<int>(r.x1); ++x) n += pred(At(x, y));
    return n;
  }

 private:
  std::shared_ptr<engine::Texture> t_;
};

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
// The thresholds in the tests are on this scale.
int Distance(glm::ivec3 a, glm::ivec3 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

const glm::ivec3 kBackground(0x27, 0x32, 0x4A);

class WindowScene : public ::testing::Test {
 protected:
  // Holds the log, the data folder and the pictures. GoogleTest builds a new fixture object for
  // each test, so the two tests do not share this member.
  testing_support::TempDir out;
  // Reads the whole output of the child process; a file that cannot be opened gives an empty
  // string.
  std::string Log() {
    std::ifstream in(out.path() / "run.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(WindowScene, ScreenshotsShowEveryObjectOfTheScene) {
  const std::string data = (out.path() / "data").string();
  // Each screenshot argument is the frame number, a colon and the path. The last picture is taken
  // on the final frame of the run.
  const int code = window_testing::RunProcess(
      {QUENZA_EXE, "--assets", testing_support::RepoAssets(), "--data-dir", data, "--scene", "WindowTest", "--frames",
       "12", "--screenshot", "4:" + (out.path() / "early.png").string(), "--screenshot",
       "12:" + (out.path() / "late.png").string()},
      (out.path() / "run.log").string());
  // Stops the test here with the log as the message, since the pictures below depend on a finished
  // run.
  ASSERT_EQ(code, 0) << Log();
  EXPECT_EQ(Log().find("has no glyph"), std::string::npos) << Log();

  const Layout where = HeadlessLayout();
  engine::EngineOptions o;
  // The output folder serves as the assets folder, so the texture loader finds the pictures by
  // name without their extension.
  o.assetsDir = out.str();
  o.logToStderr = false;
  engine::Engine e(o);
  Shot early(e.assets().LoadTexture("early")), late(e.assets().LoadTexture("late"));
  ASSERT_TRUE(early.ok());
  ASSERT_TRUE(late.ok());

  // Not blank: many colours, and the scene's background where nothing stands.
  std::set<int> colours;
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 3) {
      glm::ivec3 c = late.At(x, y);
      // Keeps 16 steps per channel, so small differences in shade mostly fall together. The
      // background (39, 50, 74) becomes 2 * 256 + 3 * 16 + 4 = 564.
      colours.insert((c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16);
    }
  EXPECT_GT(colours.size(), 60u);
  EXPECT_LT(Distance(late.At(5, kH * 0.5f), kBackground), 12);

  // The channel must lead both others by at least 40, so a grey or white pixel fails for all
  // three.
  auto dominant = [](glm::ivec3 c, int channel) {
    for (int k = 0; k < 3; ++k)
      if (k != channel && c[channel] < c[k] + 40) return false;
    return true;
  };
  EXPECT_TRUE(dominant(late.At(where.points.at("Box").x, where.points.at("Box").y), 0)) << "the lit red box";
  EXPECT_TRUE(dominant(late.At(where.points.at("Sphere").x, where.points.at("Sphere").y), 2)) << "the blue sphere";
  EXPECT_TRUE(dominant(late.At(where.points.at("Picture").x, where.points.at("Picture").y), 1))
      << "the quad shows the sheet's green cell";
  const glm::ivec3 floor = late.At(where.points.at("Floor").x, where.points.at("Floor").y);
  // The weakest channel is tested, so a strongly coloured pixel does not pass as the light floor.
  EXPECT_GT(std::min({floor.r, floor.g, floor.b}), 120) << "the lit floor";

  // Texts: every region differs from the background, and shows its own face colour.
  struct TextCase {
    const char* name;
    glm::ivec3 face;
  } texts[] = {{"Title", {0xFF, 0xD2, 0x3F}}, {"English", {0xFF, 0xFF, 0xFF}}, {"Russian", {0x9F, 0xE8, 0xFF}},
               {"Chinese", {0xFF, 0xB0, 0xB0}}, {"Japanese", {0xC8, 0xFF, 0xB0}}, {"Korean", {0xFF, 0xE7, 0xA0}}};
  for (const auto& t : texts) {
    const Rect r = where.texts.at(t.name);
    // Also keeps an inside-out box from reaching the area sum below.
    ASSERT_GT(r.x1 - r.x0, 40) << t.name;
    // The added ones match Count, which includes both ends. For a box of 10000 pixels, more than
    // 500 must differ from the background and more than 200 must be near the face colour.
    const int area = static_cast<int>((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1));
    const int differ = late.Count(r, [](glm::ivec3 c) { return Distance(c, kBackground) > 60; });
    const int face = late.Count(r, [&](glm::ivec3 c) { return Distance(c, t.face) < 50; });
    EXPECT_GT(differ, area / 20) << t.name;
    EXPECT_GT(face, area / 50) << t.name;
  }
  // The curved title: bent (its box is taller than one flat line) and in the screen's top part.
  EXPECT_GT(where.titleCurveScale, 1.0f);
  // y0 is the lower edge of the title, so the whole text has to lie above pixel 720 of 960.
  EXPECT_GT(where.texts.at("Title").y0, kH * 0.75f);

  // The particle burst shows early on, as warm spots around the emitter.
  EXPECT_GT(where.sparksAtFrame4, 10);
  // The emitter's position was read at frame 12 but is used on the picture of frame 4, so the
  // check relies on the emitter standing still.
  const glm::vec2 sparks = where.points.at("Sparks");
  const int warm = early.Count({sparks.x - 60, sparks.y - 60, sparks.x + 60, sparks.y + 60},
                               [](glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.b < 130; });
  EXPECT_GT(warm, 40);

  // The map camera's viewport, drawn after the main camera.
  const Rect map{kW * 0.62f + 2, kH * 0.02f + 2, kW * 0.98f - 2, kH * 0.18f - 2};
  EXPECT_GT(late.Count(map, [](glm::ivec3 c) { return Distance(c, {0x10, 0x14, 0x18}) < 10; }), 500);
  // No pixel may show the main background, which proves that the map covers its whole area. The
  // two backgrounds lie 23 + 30 + 50 = 103 apart, so neither tolerance can mistake one for the
  // other.
  EXPECT_EQ(late.Count(map, [](glm::ivec3 c) { return Distance(c, kBackground) < 6; }), 0);
}

// Only the exit code and the log are checked here, as no screenshot is asked for. The frame count
// in the expected log line must follow the --frames argument.
TEST_F(WindowScene, TheSameSceneRunsHeadless) {
  const int code = window_testing::RunProcess(
      {QUENZA_EXE, "--headless", "--assets", testing_support::RepoAssets(), "--data-dir",
       (out.path() / "data").string(), "--scene", "WindowTest", "--frames", "30"},
      (out.path() / "run.log").string());
  EXPECT_EQ(code, 0) << Log();
  EXPECT_NE(Log().find("Stopped after 30 frames"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("has no glyph"), std::string::npos) << Log();
}

}  // namespace
