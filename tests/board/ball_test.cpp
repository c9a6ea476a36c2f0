// One ball on its own: segment times, speeds and pitch, sounds, colours, smoke and degenerate segments.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/board/board_scene.h"

namespace board_test {
namespace {

using D = RollDirection;

// Owns the timing of these tests: the fake host is told not to referee, so a ball moves only when
// a test calls Tick or UpdateBall itself. Each test then writes the ball's fields directly to
// reach the state it needs and checks the result after a known number of frames.
class BallAlone : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Must be off before any ball rolls. The host would otherwise call UpdateBall during the frame
    // and Tick would call it again, so time would run twice, and no tiles are placed here for the
    // referee to steer by.
    host->refereeing = false;
    ball = &AddBall({0, 0}, D::East);
    Run(1);  // the ball's start step
  }
  // One frame of dt, then the ball's own update, as the referee calls it.
  void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
    // The frame runs first so that UpdateBall works with the dt of this very frame.
    for (int i = 0; i < frames; ++i) {
      Run(1, dt);
      ball->UpdateBall();
    }
  }
  // Set in SetUp. The scene owns the ball, so tests never delete it.
  Ball* ball = nullptr;
};

// The start step gives both waypoints a defined value but does not count as a first segment, so
// the flag stays false until SetNextWaypoint is called.
TEST_F(BallAlone, StartStepPutsBothWaypointsAtTheBall) {
  EXPECT_FALSE(ball->InitialWayPointSet());
  EXPECT_EQ(ball->prevWaypoint, ball->GetPosition());
  EXPECT_EQ(ball->nextWaypoint, ball->GetPosition());
}

// Segment time units: length / RollSpeedNormal; a curve is a quarter circle about its far corner.
struct SegmentCase {
  const char* name;
  // A z in `to` is there to be ignored: the straight case ends at z 7 but keeps depth -1, and its
  // length is 3.25 rather than about 8.6.
  glm::vec3 from, to;
  bool curve;
  // The direction of travel at the start of the segment. It picks the corner of a curve: entered
  // East, the corner takes its x from the start and its y from the end; entered North, the other
  // way round.
  D entry;
  float time;
};

class SegmentTimes : public BallAlone, public ::testing::WithParamInterface<SegmentCase> {};

// A curve's radius is the distance from its end to the corner. Entered East from (5, 0) to (10,
// -11.25), the corner is (5, -11.25), the radius 5 and the time 5 * pi / 2, about 7.85. Without a
// direction the end (3, 4) lies 5 from the origin, which gives the same time.
TEST_P(SegmentTimes, FollowTheLength) {
  const SegmentCase& c = GetParam();
  // Position and direction come first, because SetNextWaypoint measures the segment from where the
  // ball is and by the way it is heading.
  ball->transform().SetPosition(c.from);
  ball->currentRollDirection = c.entry;
  ball->SetNextWaypoint(c.to, c.curve);
  EXPECT_TRUE(ball->InitialWayPointSet());
  EXPECT_NEAR(ball->maxTimeToGoal, c.time, 1e-4f);
  EXPECT_EQ(ball->timeToGoal, ball->maxTimeToGoal);
  EXPECT_EQ(ball->nextWaypoint.z, c.from.z);  // the ball keeps its depth
  EXPECT_EQ(ball->maxSpringTime, 5.0f);       // half a tile
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentTimes,
    ::testing::Values(
        SegmentCase{"Straight", {0, 0, -1}, {3.25f, 0, 7}, false, D::East, 3.25f},
        SegmentCase{
            "CurveEnteredEast", {5, 0, 0}, {10, -11.25f, 0}, true, D::East, 5.0f * std::numbers::pi_v<float> / 2},
        SegmentCase{"CurveEnteredNorth", {0, 5, 0}, {5, 10, 0}, true, D::North, 5.0f * std::numbers::pi_v<float> / 2},
        // No direction: the corner is the origin.
        SegmentCase{"CurveWithoutDirection", {5, 5, 0}, {3, 4, 0}, true, D::None, 5.0f * std::numbers::pi_v<float> / 2},
        SegmentCase{"ZeroLength", {2, 2, 0}, {2, 2, 0}, false, D::East, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A straight of 3.25 takes 3.25 s at rate 1 and 0.325 s at rate 10.
struct TimingCase {
  float rate;
  // Expected travel time, 3.25 / rate. It also fixes how many frames the test runs.
  float seconds;
};

class StraightTiming : public BallAlone, public ::testing::WithParamInterface<TimingCase> {};

// Checks the frame before arrival, the arrival and some frames after it. At rate 1 the ball needs
// 208 frames of 1/64 s, at rate 10 it needs 20.8 and so arrives in frame 21.
TEST_P(StraightTiming, CoversRateUnitsPerSecond) {
  ball->transform().SetPosition({0, 0, 0});
  ball->SetNextWaypoint({3.25f, 0, 0}, false);
  // Hint mode is on because a fast ball would otherwise keep gaining speed and arrive early. The
  // rate is set before StartRolling, which puts in the normal speed only when the rate is still
  // zero.
  ball->SetRollSpeed(GetParam().rate, true, false);
  ball->StartRolling(false);
  // A power of two is exact in binary, so at rate 1 the countdown adds up no rounding error over
  // its 208 frames.
  const float dt = 1.0f / 64.0f;
  int frames = static_cast<int>(std::ceil(GetParam().seconds / dt));
  Tick(frames - 1, dt);
  EXPECT_LT(ball->GetPosition().x, 3.25f);
  // One frame short of the end, the ball can lack at most one frame's travel: 1/64 at rate 1,
  // 10/64 at rate 10.
  EXPECT_NEAR(ball->GetPosition().x, 3.25f, GetParam().rate * dt);
  Tick(1, dt);
  EXPECT_EQ(ball->GetPosition().x, 3.25f);
  Tick(5, dt);
  EXPECT_EQ(ball->GetPosition().x, 3.25f);  // stays at the end once its time is used up
  EXPECT_TRUE(ball->IsRolling());
}

INSTANTIATE_TEST_SUITE_P(Rates, StraightTiming, ::testing::Values(TimingCase{1.0f, 3.25f}, TimingCase{10.0f, 0.325f}));

// With P (5, 0), M (10, 0) and Q (10, -11.25), the halves of the two legs are (7.5, 0) and (10,
// -5.625), and the middle between those is (8.75, -2.8125).
TEST_F(BallAlone, CurvePassesThroughTheBezierOfTheTileCentre) {
  ball->transform().SetPosition({5, 0, 0});
  ball->SetNextWaypoint({10, -11.25f, 0}, true);  // entered East
  // Comes after SetNextWaypoint, which still needs the entry direction to place the curve.
  ball->SetRollDirection(D::South);               // leaves South
  ball->rate = 1.0f;
  ball->isRolling = true;
  float half = ball->maxTimeToGoal / 2;
  // timeToGoal counts down, so the one frame at rate 1 takes off 1/60 and leaves exactly half.
  ball->timeToGoal = half + 1.0f / 60.0f;  // one frame before halfway
  Tick();
  // lerp(lerp(P, M, .5), lerp(M, Q, .5), .5) with M the tile centre (10, 0).
  EXPECT_NEAR(ball->GetPosition().x, 8.75f, 1e-3f);
  EXPECT_NEAR(ball->GetPosition().y, -2.8125f, 1e-3f);
}

// A car's heading: East 0, North 90, West 180, South -90 degrees about the forward axis; on a curve it
// turns from the previous heading and is done at about 91 % of the curve.
TEST_F(BallAlone, CarTurnsThroughTheCurveAndFacesItsDirectionOnStraights) {
  ball->gameTheme = GameTheme::Car;
  ball->transform().SetPosition({5, 0, 0});
  // The heading that the turn starts from. It has to be in place before the new segment is set.
  ball->currentRollDirection = D::East;
  ball->SetNextWaypoint({10, 11.25f, 0}, true);
  ball->SetRollDirection(D::North);
  ball->rate = 1.0f;
  ball->isRolling = true;
  auto angleAt = [&](float fraction) {
    // The extra 1/60 is used up by the Tick below, so the angle is read at exactly `fraction` of
    // the curve.
    ball->timeToGoal = ball->maxTimeToGoal * (1.0f - fraction) + 1.0f / 60.0f;
    Tick();
    return glm::degrees(glm::angle(ball->transform().rotation()));
  };
  EXPECT_NEAR(angleAt(0.0f), 0.0f, 0.01f);
  EXPECT_NEAR(angleAt(0.5f), 90.0f * 0.55f, 0.01f);
  EXPECT_NEAR(angleAt(0.92f), 90.0f, 0.01f);

  // glm::angle carries no sign, so a turn to the right would also read 90. Rotating the car's
  // forward axis shows which way it went.
  glm::vec3 facing = ball->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(facing.y, 1.0f, 1e-5f);  // North is +y

  // This straight leads up while the direction is set to West, which shows that the heading
  // follows the roll direction and not the movement.
  ball->SetNextWaypoint({10, 30, 0}, false);
  ball->SetRollDirection(D::West);
  Tick();
  facing = ball->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(facing.x, -1.0f, 1e-5f);
  ball->SetRollDirection(D::None);  // no heading: the rotation stays
  Tick();
  facing = ball->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(facing.x, -1.0f, 1e-5f);
}

// The theme is left at its default. The expected quaternion is the identity, with w given first.
TEST_F(BallAlone, BallsDoNotTurn) {
  ball->SetNextWaypoint({0, 30, 0}, false);
  ball->SetRollDirection(D::North);
  ball->StartRolling(false);
  Tick();
  EXPECT_EQ(ball->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// A segment of no length is complete at once: no NaN from 0 / 0, on a straight or a curve, on a
// finish or a toggle, also while its clock stands still (rate 0, or waiting in a portal).
struct ZeroCase {
  const char* name;
  bool curve;
  // At rate 0 the clock never moves, so completion must not depend on time being used up.
  float rate;
  // Seconds left of a portal wait, written straight into curTeleportPause.
  float pause;
};

class ZeroLength : public BallAlone, public ::testing::WithParamInterface<ZeroCase> {};

// Start and end are the same point, so maxTimeToGoal is 0 and progress would be 0 / 0. One Tick
// must leave the ball exactly in place and report the finish as reached.
TEST_P(ZeroLength, SegmentCompletesAtOnce) {
  const ZeroCase& c = GetParam();
  ball->transform().SetPosition({4, 4, 0});
  ball->SetNextWaypoint({4, 4, 0}, c.curve);
  ball->finishTile = true;
  ball->onToggleTile = true;
  ball->isRolling = true;
  ball->rate = c.rate;
  ball->curTeleportPause = c.pause;
  Tick();
  glm::vec3 p = ball->GetPosition();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_EQ(p, glm::vec3(4, 4, 0));
  EXPECT_TRUE(ball->GetHasReachedFinish());
}

INSTANTIATE_TEST_SUITE_P(Segments, ZeroLength,
                         ::testing::Values(ZeroCase{"Straight", false, 1, 0}, ZeroCase{"Curve", true, 1, 0},
                                           ZeroCase{"StraightAtRest", false, 0, 0}, ZeroCase{"CurveAtRest", true, 0, 0},
                                           ZeroCase{"WaitingInAPortal", false, 1, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a start from rest, a second start while rolling, and a stop. The rate of 4 differs from
// the normal speed, so a reset by the second call would show.
TEST_F(BallAlone, StartRollingSetsNormalSpeedOnlyFromRest) {
  EXPECT_EQ(ball->GetRollSpeed(), 0.0f);
  ball->StartRolling(false);
  EXPECT_TRUE(ball->IsRolling());
  EXPECT_EQ(ball->GetRollSpeed(), GameSetting::RollSpeedNormal);
  EXPECT_TRUE(ball->soundMoving->isPlaying());

  ball->rate = 4.0f;
  // Silenced by hand so that a restart by the next StartRolling could be noticed.
  ball->soundMoving->Stop();
  ball->StartRolling(false);  // already rolling: untouched
  EXPECT_EQ(ball->GetRollSpeed(), 4.0f);
  EXPECT_FALSE(ball->soundMoving->isPlaying());

  ball->StopRolling(false);
  EXPECT_FALSE(ball->IsRolling());
}

// SetRollSpeed: rate, speeding up and the rolling-sound pitch.
struct SpeedCase {
  const char* name;
  BallType type;
  float speed;
  bool hint, holding, onFinish;
  // The rate expected afterwards. On a finish it is the 2 that the test put in, not the requested
  // speed.
  float rate;
  bool speedingUp;
  float pitch;
};

class RollSpeeds : public BallAlone, public ::testing::WithParamInterface<SpeedCase> {};

// Rate 2 and pitch 1 are set beforehand as marks that none of the speeds under test produces, so a
// finish that refuses the change is told apart from one that applies it. Holding fast forward
// raises the pitch only at the fast speed, for a ball from 2.1 to 3.2.
TEST_P(RollSpeeds, SetRatePitchAndSpeedUp) {
  const SpeedCase& c = GetParam();
  ball->Type = c.type;
  ball->rate = 2.0f;
  ball->soundMoving->pitch = 1.0f;
  ball->finishTile = c.onFinish;
  ball->soundMoving->Play();
  ball->SetRollSpeed(c.speed, c.hint, c.holding);
  EXPECT_EQ(ball->GetRollSpeed(), c.rate);
  EXPECT_EQ(ball->isSpeedingUp, c.speedingUp);
  EXPECT_EQ(ball->soundMoving->pitch, c.pitch);
  // Speed 0 silences the sound even on a finish, where rate and pitch are left alone.
  EXPECT_EQ(ball->soundMoving->isPlaying(), c.speed > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, RollSpeeds,
    ::testing::Values(SpeedCase{"Normal", BallType::Ball, 1, false, false, false, 1, false, 1.9f},
                      SpeedCase{"Fast", BallType::Ball, 10, false, false, false, 10, true, 2.1f},
                      SpeedCase{"FastInHintMode", BallType::Ball, 10, true, false, false, 10, false, 2.1f},
                      SpeedCase{"FastHoldingFastForward", BallType::Ball, 10, false, true, false, 10, true, 3.2f},
                      SpeedCase{"NormalHoldingFastForward", BallType::Ball, 1, false, true, false, 1, false, 1.9f},
                      SpeedCase{"CarNormal", BallType::Car, 1, false, false, false, 1, false, 0.6f},
                      SpeedCase{"CarFastHolding", BallType::Car, 10, false, true, false, 10, true, 0.85f},
                      SpeedCase{"OtherSpeedUsesNormalPitch", BallType::Ball, 6, false, false, false, 6, false, 1.9f},
                      SpeedCase{"OnFinishKeepsRate", BallType::Ball, 10, false, false, true, 2, false, 1.0f},
                      SpeedCase{"ZeroStopsTheSound", BallType::Ball, 0, false, false, false, 0, false, 1.9f},
                      SpeedCase{"ZeroOnFinishStillStopsTheSound", BallType::Ball, 0, false, false, true, 2, false,
                                1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Fast forward speeds up by 3 per second without an upper bound.
TEST_F(BallAlone, FastBallsKeepSpeedingUp) {
  // Far enough that the segment cannot end: from 10 up to 70 in 20 s the ball covers about 800
  // units.
  ball->SetNextWaypoint({100000, 0, 0}, false);
  ball->SetRollSpeed(GameSetting::RollSpeedFast, false, false);
  ball->StartRolling(false);
  // 1200 frames of 1/60 s, which add 3 * 20 = 60 to the starting 10.
  Tick(60 * 20);
  EXPECT_NEAR(ball->GetRollSpeed(), 10.0f + 3.0f * 20.0f, 0.01f);
}

// The rolling sound: a ball restarts it at once; a car waits a second, except in hint mode.
struct SoundCase {
  const char* name;
  BallType type;
  bool hint;
  bool playingAtOnce;
};

class RollingSounds : public BallAlone, public ::testing::WithParamInterface<SoundCase> {};

// playing() is true only once the sound is heard, while isPlaying() also counts a delayed start. A
// waiting car therefore gives false and true.
TEST_P(RollingSounds, StartAsTheirKindWants) {
  ball->Type = GetParam().type;
  ball->StartRolling(GetParam().hint);
  EXPECT_EQ(ball->soundMoving->playing(), GetParam().playingAtOnce);
  EXPECT_TRUE(ball->soundMoving->isPlaying());  // playing or waiting to
  // 61 frames are just over one second, enough for the car's delay to run out. The source loops,
  // so a sound that began at once is still playing.
  Run(61);
  EXPECT_TRUE(ball->soundMoving->playing());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RollingSounds,
                         ::testing::Values(SoundCase{"Ball", BallType::Ball, false, true},
                                           SoundCase{"BallInHintMode", BallType::Ball, true, true},
                                           SoundCase{"Car", BallType::Car, false, false},
                                           SoundCase{"CarInHintMode", BallType::Car, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallAlone, SoundsHonourTheSoundSetting) {
  // A global setting, which BoardTest resets before and after each test so that it cannot silence
  // the next one.
  GlobalSettings::SetSoundFxActive(false);
  ball->StartRolling(false);
  ball->SetHasCrashed(true);
  EXPECT_FALSE(ball->soundMoving->isPlaying());
  // A serial of zero means that the crash was never started, which is more than not playing now.
  // The crash itself is still recorded.
  EXPECT_EQ(ball->soundCrash->playSerial, 0u);
  EXPECT_TRUE(ball->GetHasCrashed());
}

TEST_F(BallAlone, CrashStopsTheRollingSoundAndPlaysTheCrash) {
  ball->StartRolling(false);
  ball->SetHasCrashed(true);
  EXPECT_FALSE(ball->soundMoving->isPlaying());
  EXPECT_TRUE(ball->soundCrash->isPlaying());
}

// All four calls have to get past null sounds, and the log must hold the message at least once.
TEST_F(BallAlone, MissingSoundsDoNothingButAreReported) {
  ball->soundMoving = nullptr;
  ball->soundCrash = nullptr;
  ball->StartRolling(false);
  ball->SetRollSpeed(10, false, false);
  ball->ChangeRollVolume(0.7f);
  ball->SetHasCrashed(true);
  const auto& lines = eng().log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Passed Sound is null"), lines.end());
}

TEST_F(BallAlone, RollVolumeScales) {
  ball->soundMoving->volume = 0.5f;
  // The factor multiplies the current volume and does not replace it: 0.5 * 0.7 = 0.35.
  ball->ChangeRollVolume(0.7f);
  EXPECT_FLOAT_EQ(ball->soundMoving->volume, 0.35f);
}

// The colour comes from the car colours by the stored colorType; a car colours its body.
struct ColourCase {
  const char* name;
  BallType type;
  bool withBody;
  ColorTileType colour;
  // Channels from 0 to 255, alpha included. The test divides by 255 before it compares.
  glm::vec4 expected;
  bool onBody;
};

class Colours : public BallAlone, public ::testing::WithParamInterface<ColourCase> {};

// The ball and the body each get a material of their own, so painting one cannot show on the
// other. A car without a body falls back to its own renderer, and Normal gives the same red as
// Red.
TEST_P(Colours, PaintThePiece) {
  const ColourCase& c = GetParam();
  ball->Type = c.type;
  auto* own = ball->gameObject().AddComponent<engine::MeshRenderer>();
  own->SetSharedMaterial(std::make_shared<engine::Material>());
  engine::MeshRenderer* body = nullptr;
  if (c.withBody) {
    engine::GameObject& b = scene().CreateObject("Body", &ball->transform());
    body = b.AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterial(std::make_shared<engine::Material>());
    ball->carBody = b.ref();
  }
  ball->SetColorType(c.colour);
  EXPECT_EQ(ball->ColorType(), c.colour);
  glm::vec4 painted = c.onBody ? body->sharedMaterial()->color : own->sharedMaterial()->color;
  EXPECT_NEAR(glm::distance(painted, c.expected / 255.0f), 0.0f, 1e-5f);
  // When the body takes the colour, the ball's own material must keep its default white.
  if (c.onBody) {
    EXPECT_EQ(own->sharedMaterial()->color, glm::vec4(1.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Colours,
    ::testing::Values(ColourCase{"BlueCar", BallType::Car, true, ColorTileType::Blue, {12, 70, 244, 255}, true},
                      ColourCase{"YellowCar", BallType::Car, true, ColorTileType::Yellow, {212, 198, 0, 255}, true},
                      ColourCase{"RedBall", BallType::Ball, false, ColorTileType::Red, {223, 26, 26, 255}, false},
                      ColourCase{
                          "CarWithoutBody", BallType::Car, false, ColorTileType::Normal, {223, 26, 26, 255}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither call may fail or create what is missing: the body's material list stays empty, and the
// ball still has no renderer.
TEST_F(BallAlone, ColourWithoutRenderersDoesNothing) {
  ball->Type = BallType::Car;
  engine::GameObject& b = scene().CreateObject("Body", &ball->transform());
  auto* body = b.AddComponent<engine::MeshRenderer>();  // no materials
  ball->carBody = b.ref();
  ball->SetColorType(ColorTileType::Blue);
  EXPECT_TRUE(body->sharedMaterials.empty());
  ball->SetTransformColor(glm::vec4(0.5f));  // no renderer on the ball
  EXPECT_EQ(ball->GetComponent<engine::Renderer>(), nullptr);
}

TEST_F(BallAlone, BurnoutSmokeUnlessFinished) {
  engine::GameObject& s = scene().CreateObject("Smoke", &ball->transform());
  auto* smoke = s.AddComponent<engine::ParticleSystem>();
  ball->smokeParticles = Ref(*smoke);
  ball->TriggerBurnoutSmoke();
  EXPECT_EQ(smoke->particleCount(), 50);
  EXPECT_TRUE(smoke->isPlaying());
  // Emptied and stopped, so that a count above zero later could only come from the second trigger.
  smoke->Clear();
  smoke->Stop();
  ball->isReachedFinish = true;
  ball->TriggerBurnoutSmoke();
  EXPECT_EQ(smoke->particleCount(), 0);
}

// The object names in the JSON must resolve to children of the new car and not to those of the
// template, which the parent check on carBody proves. All three sounds name the same child.
TEST_F(BallAlone, TemplateFieldsLoad) {
  assets.Write("templates/Car.json", R"({"name": "Car", "tag": "Ball", "components": [
      {"type": "Ball", "Type": 1, "gameTheme": 2, "carBody": "Body", "GumballColor": [0.5, 0.5, 0.5, 1],
       "soundMoving": "Rolling", "soundCrash": "Rolling", "soundSpringBounce": "Rolling",
       "smokeParticles": "Smoke", "skidMarker1": "Left", "skidMarker2": "Right"}],
      "children": [{"name": "Body"}, {"name": "Rolling", "components": [{"type": "AudioSource"}]},
                   {"name": "Smoke", "components": [{"type": "ParticleSystem"}]},
                   {"name": "Left"}, {"name": "Right"}]})");
  Ball& car = scene().Instantiate(*scene().Template("Car").GetComponent<Ball>());
  EXPECT_EQ(car.Type, BallType::Car);
  EXPECT_EQ(car.gameTheme, GameTheme::Car);
  EXPECT_EQ(car.GumballColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  ASSERT_TRUE(car.carBody);
  EXPECT_EQ(car.carBody->transform().parent(), &car.transform());
  ASSERT_TRUE(car.soundMoving);
  ASSERT_TRUE(car.smokeParticles);
  ASSERT_TRUE(car.skidMarker2);
  EXPECT_EQ(car.skidMarker2->gameObject().name(), "Right");
  // This and colorType are absent from the JSON, so they show the defaults of the class.
  EXPECT_EQ(car.teleportPause, 0.75f);
  EXPECT_EQ(car.colorType, ColorTileType::Normal);
}

}  // namespace
}  // namespace board_test
