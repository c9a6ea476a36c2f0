// The dark overlay: its wait and fade, the one nested show, and the taps it blocks.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "play/dark_overlay.h"
#include "tests/play/play_fixture.h"

namespace {

// A button at the screen's centre, the overlay quad between it and the camera (inactive at start,
// as a scene leaves it), both sharing the scene material "Dim".
class Overlay : public play_testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    assets.Write("materials/Dim.json", R"({"shader": "UnlitTransparent", "color": [0, 0, 0.2, 0.6]})");
    LoadScene(R"({"objects": [
      {"name": "Cam", "position": [0, 0, -20], "components": [{"type": "Camera", "isMain": true}]},
      {"name": "Button", "position": [0, 0, 0], "components": [{"type": "BoxCollider"},
        {"type": "MeshRenderer", "materials": ["Dim"]}]},
      {"name": "Overlay", "active": false, "position": [0, 0, -5], "components": [
        {"type": "MeshRenderer", "materials": ["Dim"]},
        {"type": "BoxCollider", "size": [40, 40, 0.1]},
        {"type": "DarkOverlay", "darkOverlayMaterial": "Dim", "darkOverlayCollider": "Overlay"}]}]})");
    overlay = &Get<DarkOverlay>("Overlay");
    renderer = &Get<engine::Renderer>("Overlay");
    collider = &Get<engine::Collider>("Overlay");
    Down(centre);  // the pointer rests on the button
    Frame();
  }
  float Alpha() const { return renderer->sharedMaterial()->GetColor("_Color").a; }
  // Seen: the object is active, its renderer on and its colour not transparent.
  bool Visible() const { return overlay->gameObject().activeInHierarchy() && renderer->enabled() && Alpha() > 0.0f; }
  bool Blocking() const { return overlay->gameObject().activeInHierarchy() && collider->enabled(); }
  bool ButtonHit() { return UIHelpers::CheckInputHit(engine::Camera::main(), &Obj("Button").transform()); }

  const glm::vec2 centre{500, 1000};
  DarkOverlay* overlay = nullptr;
  engine::Renderer* renderer = nullptr;
  engine::Collider* collider = nullptr;
};

TEST_F(Overlay, WaitsATenthThenFadesInOverAQuarterSecondWithoutTouchingTheSharedMaterial) {
  const float dt = 1.0f / 64.0f;  // exact in binary: the wait ends in frame 7, the fade takes 16 frames
  auto shared = Get<engine::Renderer>("Button").sharedMaterial();
  overlay->ShowOverlay();
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  Frames(6, dt);  // 0.094 s: still waiting, transparent
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(overlay->isAnimating);
  float last = 0.0f;
  int frames = 0;
  while (overlay->isAnimating && frames < 60) {
    Frame(dt);
    ++frames;
    EXPECT_GE(Alpha(), last);
    last = Alpha();
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), glm::vec4(0, 0, 0.2f, 0.6f));
  EXPECT_NE(renderer->sharedMaterial(), shared);
  EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(0, 0, 0.2f, 0.6f));
  EXPECT_TRUE(Visible());
}

TEST_F(Overlay, HalfwayThroughTheFadeTheColourIsHalfway) {
  overlay->ShowOverlay();
  Frame(0.1f);    // the wait ends and the fade begins from transparent: 0.15 s left
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  Frame(0.025f);  // 0.15 of 0.25 s left before this frame's step
  EXPECT_NEAR(Alpha(), 0.6f * 0.4f, 1e-5);
  Frame(0.01f);   // 0.125 left
  EXPECT_NEAR(Alpha(), 0.6f * 0.5f, 1e-5);
  EXPECT_NEAR(renderer->sharedMaterial()->GetColor("_Color").b, 0.2f, 1e-6);  // only alpha fades
}

TEST_F(Overlay, NestedShowKeepsTheLayerUntilTheSecondHide) {
  overlay->ShowOverlay();
  Frames(30);
  overlay->ShowOverlay();  // a card opened from another card
  overlay->HideOverlay();  // the inner card closes
  Frames(30);
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Blocking());
  overlay->HideOverlay();  // the outer card closes: gone at once
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  Frames(16);  // 0.267 s
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(Overlay, NestingCountsOneLevelOnly) {
  overlay->ShowOverlay();
  overlay->ShowOverlay();
  overlay->ShowOverlay();
  Frames(30);
  overlay->HideOverlay();
  EXPECT_TRUE(Visible());
  overlay->HideOverlay();  // three shows need only two hides
  EXPECT_FALSE(renderer->enabled());
  Frames(20);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(Overlay, AHideWithinATenthOfAShowRemovesItBeforeItIsSeen) {
  overlay->ShowOverlay();
  Frames(3);  // 0.05 s
  EXPECT_FALSE(Visible());
  overlay->HideOverlay();
  EXPECT_FALSE(Blocking());
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_FALSE(Visible()) << "frame " << i;
  }
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(Overlay, AShowDuringTheHideStartsANewShowAtOnce) {
  overlay->ShowOverlay();
  Frames(30);
  overlay->HideOverlay();
  Frames(6);  // 0.1 s into the 0.25 s hide
  overlay->ShowOverlay();
  EXPECT_TRUE(Blocking());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  Frames(30);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(Visible());
  EXPECT_FLOAT_EQ(Alpha(), 0.6f);
}

TEST_F(Overlay, AHideOfAnOverlayThatWasNotShowingShowsNothing) {
  overlay->gameObject().SetActive(true);  // a scene that leaves the quad on
  overlay->HideOverlay();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(collider->enabled());
  Frames(20);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  overlay->ShowOverlay();  // and it still shows normally afterwards
  Frames(30);
  EXPECT_TRUE(Visible());
}

TEST_F(Overlay, BlocksTapsFromTheShowAndReleasesThemAtTheHide) {
  EXPECT_TRUE(ButtonHit());
  overlay->ShowOverlay();
  EXPECT_FALSE(ButtonHit());  // already during the wait
  EXPECT_TRUE(UIHelpers::CheckInputHit(engine::Camera::main(), &overlay->transform()));
  Frames(30);
  EXPECT_FALSE(ButtonHit());
  overlay->HideOverlay();
  EXPECT_TRUE(ButtonHit());  // at once, while the quad is still active
  Frames(30);
  EXPECT_TRUE(ButtonHit());
}

TEST_F(Overlay, TapTestNeedsAnObjectAndTheFirstColliderOnIt) {
  EXPECT_FALSE(UIHelpers::CheckInputHit(engine::Camera::main(), nullptr));
  EXPECT_FALSE(UIHelpers::CheckInputHit(nullptr, &Obj("Button").transform()));
  EXPECT_FALSE(UIHelpers::CheckInputHit(engine::Camera::main(), &Obj("Cam").transform()));
  Down({10, 10});  // off the button
  Frame();
  EXPECT_FALSE(ButtonHit());
}

}  // namespace
