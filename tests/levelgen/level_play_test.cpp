// Replaying hint scripts through the rules, step by step and at a human pace.
#include <gtest/gtest.h>

#include "tools/levelgen/level_play.h"

namespace {

using namespace levelplay;
using HintStep = HintAction;
using StepType = HintAction::HintType;

HintStep Move(int fx, int fy, int tx, int ty) { return {StepType::Move, 0, fx, fy, tx, ty}; }
HintStep Roll(int ball) { return {StepType::Roll, ball, 0, 0, 0, 0}; }

// Start East, a gap, a straight below it, a finish: one slide up joins them.
const LevelGrid OneSlide = LevelGrid::FromRows({{4, 0, 9}, {0, 10, 0}});

TEST(Replay, AHintWinsWithItsMoves) {
  auto r = ReplayHints(PlayBoard(OneSlide), {Move(1, 1, 1, 0), Roll(0)}, false, false);
  EXPECT_TRUE(r.won) << r.why;
  EXPECT_EQ(r.moves, 1);
}

TEST(Replay, SaysWhatIsWrongWithABadScript) {
  struct Case {
    const char* what;
    std::vector<HintStep> steps;
  };
  const Case cases[] = {
      {"no roll at the end", {Move(1, 1, 1, 0)}},
      {"a slide onto a tile", {Move(1, 1, 2, 1), Move(2, 1, 2, 0), Roll(0)}},
      {"a move after the win", {Move(1, 1, 1, 0), Move(1, 0, 1, 1), Roll(0)}},
      {"not won", {Move(1, 1, 0, 1), Roll(0)}},
      {"a roll of a ball that is not there", {Move(1, 1, 1, 0), Roll(1)}},
      {"a diagonal", {Move(1, 1, 0, 0), Roll(0)}},
  };
  for (const Case& c : cases) {
    auto r = ReplayHints(PlayBoard(OneSlide), c.steps, false, false);
    EXPECT_FALSE(r.won) << c.what;
    EXPECT_FALSE(r.why.empty()) << c.what;
  }
  EXPECT_FALSE(ReplayHints(PlayBoard(LevelGrid::FromRows({{4, 10, 9}})), {Roll(0)}, false, false).won);  // solved before a move
}

TEST(Replay, IceSlidesMustNameWhereTheTileStops) {
  const LevelGrid g = LevelGrid::FromRows({{4, 0, 9}, {0, 0, 0}, {0, 10, 0}});
  EXPECT_TRUE(ReplayHints(PlayBoard(g), {Move(1, 2, 1, 0), Roll(0)}, true, false).won);
  EXPECT_FALSE(ReplayHints(PlayBoard(g), {Move(1, 2, 1, 1), Roll(0)}, true, false).won);
  EXPECT_FALSE(ReplayHints(PlayBoard(g), {Move(1, 2, 1, 0), Roll(0)}, false, false).won);
}

TEST(Replay, TwoBallsMustNotShareTheirRuns) {
  // Both balls would run through the cross in the middle.
  const LevelGrid crossing = LevelGrid::FromRows({{0, 3, 0}, {4, 63, 9}, {0, 7, 0}});
  EXPECT_FALSE(Wins(PlayBoard(crossing), StartingBalls(PlayBoard(crossing)), false));
  const LevelGrid apart = LevelGrid::FromRows({{4, 10, 9}, {4, 10, 9}});
  EXPECT_TRUE(Wins(PlayBoard(apart), StartingBalls(PlayBoard(apart)), false));
}

// A spring level: the ball leaves its start North, turns East on a curve, runs over a straight into
// a spring and bounces. While it is away the straight goes up into the hole and the curve slides
// in after it, so the returning ball turns South down to the finish.
TEST(Replay, BehindTheRollingBall) {
  const LevelGrid g = LevelGrid::FromRows({{0, 0, 0, 0, 0}, {0, 14, 10, 10, 62}, {0, 11, 11, 0, 0}, {0, 2, 6, 0, 0}});
  PlayBoard b(g);
  std::vector<HintStep> behind{Roll(0), Roll(0), Roll(0), Roll(0), Move(2, 1, 2, 0), Move(1, 1, 2, 1), Roll(0)};
  auto r = ReplayHints(b, behind, false, false);
  EXPECT_TRUE(r.won) << r.why;
  EXPECT_EQ(r.moves, 2);
  // The same moves before the ball has passed break its way out.
  EXPECT_FALSE(ReplayHints(b, {Move(2, 1, 2, 0), Move(1, 1, 2, 1), Roll(0)}, false, false).won);
  // At a human pace with cells of 2.5 the ball is away long enough; with tiny cells it is not.
  EXPECT_TRUE(ReplayAtPace(b, behind, false, false, 8, {1.5, 2.5}).won);
  auto tooFast = ReplayAtPace(b, behind, false, false, 8, {1.5, 1.3});
  EXPECT_FALSE(tooFast.won);
  EXPECT_FALSE(tooFast.why.empty());
}

TEST(Replay, ATimerLevelAtPaceWinsWithinTheCountdown) {
  PlayBoard b(OneSlide);
  EXPECT_TRUE(ReplayAtPace(b, {Move(1, 1, 1, 0), Roll(0)}, false, false, 8, {}).won);
  // With no time at all the ball starts at once, rolls into the gap and crashes.
  EXPECT_FALSE(ReplayAtPace(b, {Move(1, 1, 1, 0), Roll(0)}, false, false, 0, {1.5, 0.5}).won);
}

}  // namespace
