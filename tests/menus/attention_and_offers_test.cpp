// The attention effects' timing and the try-another-theme offer's switch and stored marks.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "menus/attention_effects.h"
#include "play/pack_preview_navigation.h"
#include "tests/support/engine_fixture.h"

namespace {

class Attention : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(testing_support::RepoAssets());
    scene_ = std::make_unique<engine::Scene>("Effects");
  }
  void TearDown() override {
    // The switch is static and outlives the fixture, so it is turned off here, or a test that sets
    // it would change the result of those that run later.
    PackPreviewNavigation::SHOWPACK_REDIRECT = false;
    // The scene goes before the base class tears down, so that its components do not outlive the
    // fixture's engine.
    scene_.reset();
    EngineTest::TearDown();
  }
  // One frame of the effect's own step.
  template <class T>
  void Tick(T& c, float dt) {
    // The effects read their step from the engine's clock. Setting it by hand and calling Update
    // directly gives exact steps, with no frame run and no other component updated.
    eng().time().deltaTime = dt;
    c.Update();
  }
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(Attention, BumpRestsThenRisesAlongItsOffsetAndComesBack) {
  auto& obj = scene_->CreateObject("Button");
  obj.transform().localPosition = {1, 2, 3};
  auto* bump = obj.AddComponent<PositionClickableJiggle>();
  bump->addedPosition = {0, 0.2f, 0};
  bump->OnEnable();
  EXPECT_EQ(bump->origPosition, glm::vec3(1, 2, 3));
  // OnEnable may leave the timer anywhere from 0 to breakTime, so the test accepts the range and
  // then sets 0 to make the length of the rest known.
  EXPECT_GE(bump->timer, 0.0f);
  EXPECT_LE(bump->timer, bump->breakTime);
  bump->timer = 0.0f;
  // Rest: the position is not written.
  for (int i = 0; i < 5; ++i) Tick(*bump, 0.1f);
  // Five ticks of 0.1 add up to 0.5 and must still be rest; the sixth must start the move. A
  // change to breakTime has to keep it between these two sums.
  EXPECT_FALSE(bump->moving);
  Tick(*bump, 0.1f);  // past the break
  ASSERT_TRUE(bump->moving);
  float top = 0.0f;
  // The check after this loop expects a height of 0.2 * sin(0.2 / 0.5 * pi), about 0.19, so the
  // phase counts four of these five ticks of 0.05. Changing the step or the number of ticks
  // changes that figure.
  for (int i = 0; i < 5; ++i) {
    Tick(*bump, 0.05f);
    top = std::max(top, obj.transform().localPosition.y - 2.0f);
  }
  // Half of moveTime in: the top of the bump.
  EXPECT_NEAR(obj.transform().localPosition.y, 2.0f + 0.2f * std::sin(0.2f / 0.5f * 3.14159265f), 1e-4f);
  // The limit of 20 ticks, one second, makes a bump that does not end fail at the check below
  // instead of looping forever.
  for (int i = 0; i < 20 && bump->moving; ++i) {
    Tick(*bump, 0.05f);
    top = std::max(top, obj.transform().localPosition.y - 2.0f);
  }
  EXPECT_LE(top, 0.2f + 1e-5f);
  EXPECT_FALSE(bump->moving);

  // Enabled again elsewhere, it rests there.
  obj.transform().localPosition = {5, 5, 5};
  bump->OnEnable();
  EXPECT_EQ(bump->origPosition, glm::vec3(5, 5, 5));
}

TEST_F(Attention, IconRestsASecondWigglesASecondAndResetWaitsAFullSecond) {
  auto& obj = scene_->CreateObject("Icon");
  auto* icon = obj.AddComponent<IconJiggle>();
  icon->Start();
  const glm::quat rest = obj.transform().rotation();
  // 59 frames are just under a second and 62 just over, so the change at one second is caught
  // without depending on how sixty float additions round.
  for (int i = 0; i < 59; ++i) Tick(*icon, 1.0f / 60.0f);
  EXPECT_FALSE(icon->iconJiggling);
  for (int i = 0; i < 3; ++i) Tick(*icon, 1.0f / 60.0f);  // a frame's rounding either way
  EXPECT_TRUE(icon->iconJiggling);
  for (int i = 0; i < 20; ++i) Tick(*icon, 1.0f / 60.0f);
  // The current rotation times the inverse of the rest rotation is the turn away from rest, so its
  // angle is zero only when the icon is back where it started.
  EXPECT_GT(std::abs(glm::angle(obj.transform().rotation() * glm::inverse(rest))), 1e-4f);
  // Reset comes in the middle of a wiggle, so it has to do three things: stop it, restore the rest
  // rotation and set a new wait of 1.0, which 59 more frames must not use up.
  icon->Reset();
  EXPECT_FALSE(icon->iconJiggling);
  EXPECT_FLOAT_EQ(icon->currentTimeJiggle, 1.0f);
  EXPECT_NEAR(glm::angle(obj.transform().rotation() * glm::inverse(rest)), 0.0f, 1e-4f);
  for (int i = 0; i < 59; ++i) Tick(*icon, 1.0f / 60.0f);
  EXPECT_FALSE(icon->iconJiggling);
}

TEST_F(Attention, WiggleBlendsInAndOutAndStaysWithinItsAmplitude) {
  // glm's quaternion constructor takes w first, so this is the identity, and the angle of each
  // result is the wiggle alone.
  const glm::quat rest(1, 0, 0, 0);
  EXPECT_NEAR(glm::angle(WiggleRotation(rest, 0.0f, 4.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::angle(WiggleRotation(rest, 1.0f, 4.0f)), 0.0f, 1e-3f);
  // The ends are checked above; this samples the way between them in steps of 0.01. The amplitude
  // of 4 is in degrees, hence the conversion.
  for (float p = 0.0f; p <= 1.0f; p += 0.01f) EXPECT_LE(glm::degrees(glm::angle(WiggleRotation(rest, p, 4.0f))), 4.0f + 1e-3f);
}

TEST_F(Attention, TryThemeOfferIsOffAndOtherwiseFollowsPackAndLevel) {
  PackPreviewNavigation& nav = PackPreviewNavigation::Instance();
  // The type starts as a real offer to show that the call overwrites it with None when it
  // declines, so a caller does not see an old value.
  PackPreviewNavigationType type = PackPreviewNavigationType::TryPyramid;
  EXPECT_FALSE(nav.ShouldTriggerPreview(GameTheme::Normal, 1, 20, type));
  EXPECT_EQ(type, PackPreviewNavigationType::None);

  PackPreviewNavigation::SHOWPACK_REDIRECT = true;
  const struct {
    GameTheme theme;
    int pack, level;
    PackPreviewNavigationType offer;
  } cases[] = {
      {GameTheme::Normal, 1, 14, PackPreviewNavigationType::None},
      {GameTheme::Normal, 1, 15, PackPreviewNavigationType::TryMultiball},
      {GameTheme::Normal, 2, 15, PackPreviewNavigationType::None},
      {GameTheme::Multi, 1, 15, PackPreviewNavigationType::TryPyramid},
      {GameTheme::Temple, 1, 30, PackPreviewNavigationType::None},
  };
  for (const auto& c : cases) {
    // The return value and the type must agree: true goes with an offer and false with None.
    // Levels 14 and 15 of Normal 1 lie on either side of the point where the offer begins.
    EXPECT_EQ(nav.ShouldTriggerPreview(c.theme, c.pack, c.level, type), c.offer != PackPreviewNavigationType::None);
    EXPECT_EQ(type, c.offer) << static_cast<int>(c.theme) << "-" << c.pack << "-" << c.level;
  }
  // The mark is stored in the prefs under the number of the offer. Normal 1 at level 15 made this
  // very offer in the table above and must now be refused.
  nav.FlagHasTriggeredPreview(PackPreviewNavigationType::TryMultiball);
  EXPECT_EQ(eng().prefs().GetInt("ppnavt1", 0), 1);
  EXPECT_FALSE(nav.ShouldTriggerPreview(GameTheme::Normal, 1, 15, type));
  EXPECT_EQ(type, PackPreviewNavigationType::None);
  EXPECT_EQ(PackPreviewNavigation::PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType::TryPyramid),
            DialogSetType::TryPyramid);
  // None has no dialog set of its own and maps to the multiball one, so this result cannot tell
  // whether there is an offer; ShouldTriggerPreview has to be asked for that.
  EXPECT_EQ(PackPreviewNavigation::PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType::None),
            DialogSetType::TryMultiBall);
}

}  // namespace
