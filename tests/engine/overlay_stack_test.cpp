// The overlay stack: who owns the input in a frame, a card that leaves keeping its place in front,
// and a card opened over others standing in front of all of them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

class Overlays : public testing_support::EngineTest {
 protected:
  engine::GameObject& Card(const std::string& name, float z) {
    engine::GameObject& o = scene().CreateObject(name);
    o.transform().localPosition = {0, 0, z};
    engine::GameObject& face = scene().CreateObject("Face", &o.transform());
    face.AddComponent<engine::MeshFilter>()->mesh = engine::Meshes::Box({4, 4, 0.5f});
    face.AddComponent<engine::MeshRenderer>();
    return o;
  }
  engine::Scene& scene() { return *eng().activeScene(); }
  engine::OverlayStack& stack() { return eng().overlays(); }
  void Frame() { Step(1); }
  void SetUp() override {
    if (!engine_) StartEngine(assets.str(), false);
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    eng().LoadSceneNow("Empty");
  }
};

TEST_F(Overlays, TheInputOfAFrameBelongsToTheOwnerAtItsStart) {
  engine::GameObject& below = Card("Below", 0);
  engine::GameObject& button = below.transform().GetChild(0)->gameObject();
  Frame();
  EXPECT_TRUE(stack().Allows(nullptr));  // nothing open: the scene's
  stack().Open(below);
  EXPECT_TRUE(stack().Allows(nullptr));  // opened in this frame: not yet its
  Frame();
  EXPECT_TRUE(stack().Allows(&button));
  EXPECT_FALSE(stack().Allows(nullptr));
  engine::GameObject& above = Card("Above", 0);
  stack().Open(above);
  EXPECT_FALSE(stack().Allows(&above));  // the press that opened it is not its own
  EXPECT_TRUE(stack().Allows(&button));
  Frame();
  EXPECT_FALSE(stack().Allows(&button));
  EXPECT_TRUE(stack().Allows(&above));
  // Leaving, it hands the input back from the next frame, but stays in the stack.
  stack().Release(above);
  EXPECT_FALSE(stack().Allows(&button));
  Frame();
  EXPECT_TRUE(stack().Allows(&button));
  EXPECT_TRUE(stack().Contains(above));
  EXPECT_EQ(stack().Owner(), &below);
  // A destroyed overlay drops out.
  scene().Destroy(below);
  Frame();
  EXPECT_EQ(stack().Owner(), nullptr);
  EXPECT_TRUE(stack().Allows(nullptr));
}

TEST_F(Overlays, ACardOpenedOverOthersStandsInFrontOfAllAlongTheLineOfSight) {
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    SetUp();
    engine::GameObject& camObject = scene().CreateObject("Camera");
    camObject.transform().localPosition = {0, 0, -20};
    auto* cam = camObject.AddComponent<engine::Camera>();
    cam->orthographic = ortho;
    const glm::vec3 anchor{1, 2, 0};
    engine::GameObject& a = Card("A", 0);
    engine::GameObject& b = Card("B", 0);
    EXPECT_EQ(stack().InFront(a, anchor, cam), anchor);  // not open: where it was asked
    stack().Open(a);
    EXPECT_EQ(stack().InFront(a, anchor, cam), anchor);  // nothing beneath
    stack().Open(b);
    const glm::vec3 at = stack().InFront(b, anchor, cam);
    EXPECT_LT(at.z, -0.5f);  // its back face clear of A's front face
    EXPECT_GT(at.z, -1.0f);
    const glm::vec3 onScreen = cam->WorldToViewportPoint(anchor), moved = cam->WorldToViewportPoint(at);
    EXPECT_NEAR(moved.x, onScreen.x, 1e-4f);
    EXPECT_NEAR(moved.y, onScreen.y, 1e-4f);
    // A leaving card keeps the next one in front of it.
    stack().Release(b);
    b.transform().localPosition = at;
    engine::GameObject& c = Card("C", 0);
    stack().Open(c);
    EXPECT_LT(stack().InFront(c, anchor, cam).z, at.z - 0.5f);
  }
}

}  // namespace
