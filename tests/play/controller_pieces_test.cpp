// The play controller's working pieces on their own: the hand's sweep, the GO sign's phases, the
// start countdown's beeps and the skid marks' spacing, timer and pool.
#include <gtest/gtest.h>

#include <vector>

#include "play/go_sign.h"
#include "play/hand_sweep.h"
#include "play/skid_marks.h"
#include "play/start_countdown.h"

namespace {

TEST(HandSweep, EasesToTheTargetAndStartsOverEverySweep) {
  HandSweep h;
  h.Start({0, 0, -2.5f}, {4, 0, -2.5f});
  EXPECT_TRUE(h.isHandMoving);
  EXPECT_EQ(h.Step(0.5f), glm::vec3(0, 0, -2.5f));  // starts on the from point
  EXPECT_FLOAT_EQ(h.Step(0.25f).x, 4 * (1 - 0.25f));  // half way in time, three quarters of the way
  EXPECT_FLOAT_EQ(h.Step(0.25f).x, 4 * (1 - 0.0625f));
  // The sweep's last frame wraps the time: the next frame is back on the from point.
  EXPECT_FLOAT_EQ(h.curHandMoveTime, h.handMoveTime);
  EXPECT_EQ(h.Step(0.1f), glm::vec3(0, 0, -2.5f));
  h.Stop();
  EXPECT_FALSE(h.isHandMoving);
}

TEST(GoSign, FliesInPulsesAndFliesOutWithItsTwoCues) {
  GoSign g;
  const glm::vec3 rest{1, 2, 3}, scale{2, 2, 2};
  g.Start(scale);
  ASSERT_TRUE(g.goObjectAnimating);
  const float dt = 0.05f;
  std::vector<GoSign::Cue> cues;
  int frames = 0;
  glm::vec3 last{0.0f};
  bool grew = false;
  GoSign::Frame f = g.Step(rest, dt);
  ASSERT_TRUE(f.position);
  EXPECT_FLOAT_EQ(f.position->x, rest.x - GoSign::kOffstage);  // the first frame is off to the left
  while (g.goObjectAnimating && frames < 100) {
    f = g.Step(rest, dt);
    ++frames;
    if (f.cue != GoSign::Cue::None) cues.push_back(f.cue);
    if (f.cue == GoSign::Cue::Arrived) {
      EXPECT_EQ(*f.position, rest);
    }
    if (f.scale && f.scale->x > scale.x) grew = true;
    if (f.cue == GoSign::Cue::Leaving) {
      EXPECT_EQ(*f.scale, scale);  // the pulse ends at the start scale
    }
    if (f.position) last = *f.position;
  }
  EXPECT_EQ(cues, (std::vector<GoSign::Cue>{GoSign::Cue::Arrived, GoSign::Cue::Leaving}));
  EXPECT_TRUE(grew);
  EXPECT_EQ(last, rest + glm::vec3(GoSign::kOffstage, 0, 0));
  // About 0.35 + 0.3 + 0.35 seconds in all.
  EXPECT_NEAR(frames * dt, 1.0f, 3 * dt);
  // Started again, it flies in again.
  g.Start(scale);
  EXPECT_TRUE(g.goObjectMovingIn);
  EXPECT_FALSE(g.goObjectPausing);
}

TEST(StartCountdown, BeepsOnEveryWholeSecondThenEnds) {
  StartCountdown c;
  c.Begin(3, 2);
  ASSERT_EQ(c.startCountDownTexts.size(), 2u);
  std::vector<int> beeps;
  bool ended = false;
  int frames = 0;
  while (c.Running() && frames < 1000) {
    StartCountdown::Tick t = c.Step(0.1f);
    ++frames;
    EXPECT_GE(t.shown, 0);
    if (t.beep) beeps.push_back(t.shown);
    ended = t.ended;
  }
  EXPECT_EQ(beeps, (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(ended);
  EXPECT_NEAR(frames * 0.1f, 3.0f, 0.15f);
  // Begun again (a pause ended) it keeps its time.
  c.Begin(3, 2);
  EXPECT_FALSE(c.Running());
}

TEST(StartCountdown, SkippedItEndsOnTheNextStep) {
  StartCountdown c;
  c.Begin(10, 1);
  ASSERT_TRUE(c.TimeLeft());
  c.Skip();
  EXPECT_FALSE(c.TimeLeft());
  EXPECT_TRUE(c.Running());
  StartCountdown::Tick t = c.Step(0.016f);
  EXPECT_TRUE(t.ended);
  EXPECT_EQ(t.shown, 0);
}

TEST(SkidMarks, MarksEverySpacingAlongTheWheelsPath) {
  SkidMarks s;
  struct Case {
    const char* what;
    glm::vec3 from, to;
    std::size_t marks;
  } cases[] = {
      {"a short move leaves one mark, at the end", {0, 0, 0}, {0.05f, 0, 0}, 1},
      {"0.35 units at 0.07 apart", {0, 0, 0}, {0.35f, 0, 0}, 5},
      {"a jump longer than a skid leaves one mark", {0, 0, 0}, {1.5f, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<glm::vec3> m = s.MarksAlong(c.from, c.to);
    ASSERT_EQ(m.size(), c.marks) << c.what;
    EXPECT_NEAR(glm::distance(m.back(), c.to), 0.0f, 1e-5f) << c.what;  // the last one at the wheel
  }
  const std::vector<glm::vec3> m = s.MarksAlong({0, 0, 0}, {0.35f, 0, 0});
  EXPECT_NEAR(m.front().x, 0.07f, 1e-5f);
}

TEST(SkidMarks, LaysForItsDelayThenStops) {
  SkidMarks s;
  s.Start();
  s.Step(0.1f);
  EXPECT_TRUE(s.droppingBurnout);
  s.Step(0.1f);
  EXPECT_TRUE(s.droppingBurnout);  // 0.2 s is not yet past the delay
  s.Step(0.05f);
  EXPECT_FALSE(s.droppingBurnout);
  EXPECT_EQ(s.burnoutTimer, 0.0f);
}

TEST(SkidMarks, ThePoolReusesTheOldestMark) {
  SkidMarks s;
  EXPECT_EQ(s.TakeMark(), nullptr);  // no pool, no marks
  s.skidParticleBuffer.resize(3);
  for (int i = 0; i < 3; ++i) s.TakeMark();
  EXPECT_EQ(s.skidParticleBufferIndex, 0);
  s.TakeMark();
  EXPECT_EQ(s.skidParticleBufferIndex, 1);
  s.ResetWheels(2);
  EXPECT_EQ(s.prevBurnoutPositionsWheel1, std::vector<glm::vec3>(2, glm::vec3(0.0f)));
  EXPECT_EQ(s.prevBurnoutPositionsWheel2.size(), 2u);
}

}  // namespace
