// Screen helpers: easing, the back key's re-arm, corner and centre placement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "play/ui_helpers.h"
#include "tests/play/play_fixture.h"

namespace {

using play_testing::PlayTest;
using Corner = UIHelpers::GUICorner;

TEST(Smooth, IsTheSmootherstepCurveUnclamped) {
  struct Case {
    float t, expected;
  };
  for (Case c : std::vector<Case>{{0.0f, 0.0f},
                                  {0.5f, 0.5f},
                                  {1.0f, 1.0f},
                                  {0.25f, 0.103515625f},
                                  {0.75f, 0.896484375f},
                                  {2.0f, 32.0f},      // outside 0..1 the curve keeps going
                                  {-1.0f, -31.0f}}) {
    EXPECT_FLOAT_EQ(UIHelpers::Smooth(c.t), c.expected) << "t = " << c.t;
  }
}

// One frame of back-key polling: its frame time, whether the key went down, how the owner calls.
struct Poll {
  float dt;
  bool key;
  bool ignoreTimeout;
  std::vector<bool> results;  // one call per entry, in order, all in this frame
};
struct BackCase {
  const char* name;
  std::vector<Poll> frames;
};

class BackKey : public PlayTest {};

TEST_F(BackKey, RearmsAfterTwoTenthsOfASecondOfCalls) {
  const std::vector<BackCase> cases = {
      {"a press 0.1 s after an accepted one is ignored",
       {{0.05f, true, false, {true}}, {0.05f, false, false, {false}}, {0.05f, true, false, {false}}}},
      {"a press after 0.2 s of calls is accepted",
       {{0.07f, true, false, {true}},
        {0.07f, false, false, {false}},
        {0.07f, false, false, {false}},
        {0.07f, false, false, {false}},
        {0.07f, true, false, {true}}}},
      {"a press while 0.06 s of the wait remain is ignored",
       {{0.07f, true, false, {true}}, {0.07f, false, false, {false}}, {0.07f, false, false, {false}},
        {0.07f, true, false, {false}}}},
      {"a press during the wait is lost, not kept for later",
       {{0.1f, true, false, {true}}, {0.1f, true, false, {false}}, {0.1f, false, false, {false}},
        {0.1f, false, false, {false}}}},
      {"the wait only runs inside calls",
       {{0.05f, true, false, {true}}, {0.3f, false, false, {}}, {0.3f, false, false, {}},
        {0.05f, true, false, {false}}}},
      {"one long frame inside a call re-arms the key",
       {{0.3f, true, false, {true}}, {0.3f, true, false, {false}}, {0.3f, true, false, {true}}}},
      {"two callers in one frame halve the wait",
       {{0.07f, true, false, {true, false}}, {0.07f, false, false, {false, false}},
        {0.07f, true, false, {true}}}},
      {"with ignoreClickTimeout every press is accepted",
       {{0.01f, true, true, {true}}, {0.01f, true, true, {true}}, {0.01f, true, true, {true}}}},
      {"ignoreClickTimeout re-arms a key that is waiting",
       {{0.01f, true, false, {true}}, {0.01f, true, true, {true}}, {0.01f, true, false, {true}}}},
      {"no key, no press", {{0.5f, false, false, {false}}, {0.5f, false, true, {false}}}},
  };
  for (const BackCase& c : cases) {
    UIHelpers::AndroidBackButtonHit(true);  // armed at the start of each case
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      const Poll& p = c.frames[f];
      eng().input().BeginFrame();
      if (p.key) eng().input().BackPressed();
      eng().time().deltaTime = p.dt;
      for (std::size_t k = 0; k < p.results.size(); ++k)
        EXPECT_EQ(UIHelpers::AndroidBackButtonHit(p.ignoreTimeout), p.results[k])
            << c.name << ": frame " << f << ", call " << k;
    }
  }
}

// A camera at (3, 4, -10) looking along +z with a 60 degree view on a 1000 x 2000 screen: on the
// near plane (0.3) the half height is 0.3 tan 30 and the half width half of that.
class Placement : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    LoadScene(R"({"objects": [
      {"name": "Cam", "position": [3, 4, -10], "components": [{"type": "Camera", "fieldOfView": 60,
        "nearClipPlane": 0.3}]},
      {"name": "Thing", "position": [7, 8, 2]}]})");
    cam = &Get<engine::Camera>("Cam");
    thing = &Obj("Thing").transform();
  }
  const float hh = 0.3f * std::tan(glm::radians(30.0f));
  const float hw = hh * 0.5f;
  engine::Camera* cam = nullptr;
  engine::Transform* thing = nullptr;
};

TEST_F(Placement, CornersAndSidesOnTheNearPlane) {
  struct Case {
    int corner;
    float xPad, yPad, offset;
    glm::vec2 expected;  // relative to the camera's x and y
  };
  const float l = -hw, r = hw, t = hh, b = -hh;
  const std::vector<Case> cases = {
      {0, 0.5f, 0.25f, 0.0f, {l + 0.5f, t - 0.25f}},
      {1, 0.5f, 0.25f, 0.0f, {r - 0.5f, t - 0.25f}},
      {2, 0.5f, 0.25f, 0.0f, {l + 0.5f, b + 0.25f}},
      {3, 0.5f, 0.25f, 0.0f, {r - 0.5f, b + 0.25f}},
      {0, 0.5f, 0.25f, 2.0f, {l + 2.5f, t - 0.25f}},
      {3, 0.5f, 0.25f, -2.0f, {r - 2.5f, b + 0.25f}},
      {4, 0.5f, 0.25f, 1.0f, {l + 1.5f, 8.0f - 4.0f}},  // sides keep the object's own y
      {5, 0.5f, 0.25f, 1.0f, {r + 0.5f, 8.0f - 4.0f}},
  };
  for (const Case& c : cases) {
    thing->SetPosition({7, 8, 2});
    UIHelpers::SetTransformRelativeToCorner(static_cast<Corner>(c.corner), c.xPad, c.yPad, *thing, *cam, c.offset);
    glm::vec3 p = thing->position();
    EXPECT_NEAR(p.x, 3.0f + c.expected.x, 1e-4) << "corner " << c.corner;
    EXPECT_NEAR(p.y, 4.0f + c.expected.y, 1e-4) << "corner " << c.corner;
    EXPECT_FLOAT_EQ(p.z, 2.0f) << "corner " << c.corner;
  }
  // The five-argument form has no offset.
  UIHelpers::SetTransformRelativeToCorner(Corner::CORNER_TOP_RIGHT, 0.5f, 0.25f, *thing, *cam);
  EXPECT_NEAR(thing->position().x, 3.0f + r - 0.5f, 1e-4);
  // A value outside the enumeration puts the object at x and y 0, keeping z.
  thing->SetPosition({7, 8, 2});
  UIHelpers::SetTransformRelativeToCorner(static_cast<Corner>(9), 0.5f, 0.25f, *thing, *cam, 1.0f);
  EXPECT_EQ(thing->position(), glm::vec3(0, 0, 2));
}

TEST_F(Placement, PerspectiveCornerIsTakenAtTheObjectsDepth) {
  thing->SetPosition({3, 4, 20});  // 30 units in front of the camera
  UIHelpers::SetTransformRelativeToCornerPerspective(Corner::CORNER_TOP_RIGHT, 0.25f, 1.0f, -3.5f, *thing, *cam);
  const float depth = 26.5f;
  glm::vec3 p = thing->position();
  EXPECT_NEAR(p.x, 3.0f + depth * hw / 0.3f - 0.25f, 1e-3);
  EXPECT_NEAR(p.y, 4.0f + depth * hh / 0.3f - 1.0f, 1e-3);
  EXPECT_NEAR(p.z, -10.0f + depth, 1e-3);
  // The side keeps its own y but takes the depth's z.
  thing->SetPosition({0, 9, 5});
  UIHelpers::SetTransformRelativeToCornerPerspective(Corner::SIDE_LEFT, 1.0f, 0.0f, 0.0f, *thing, *cam);
  const float d2 = glm::distance(glm::vec3(3, 4, -10), glm::vec3(0, 9, 5));
  EXPECT_NEAR(thing->position().x, 3.0f - d2 * hw / 0.3f + 1.0f, 1e-3);
  EXPECT_FLOAT_EQ(thing->position().y, 9.0f);
  EXPECT_NEAR(thing->position().z, -10.0f + d2, 1e-3);
}

TEST_F(Placement, CentreForms) {
  UIHelpers::SetTransformRelativeToCenter(0.5f, 99.0f, *thing, *cam, 2.0f);
  EXPECT_NEAR(thing->position().x, 3.0f + 2.0f - 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(thing->position().y, 8.0f);  // y padding has no effect
  EXPECT_FLOAT_EQ(thing->position().z, 2.0f);
  UIHelpers::SetTransformToCenter(*thing, *cam);
  EXPECT_EQ(thing->position(), glm::vec3(3, 4, 2));
}

}  // namespace
