// Tile animations: slides carrying balls, switch turns, the fly-away, spring poses and portal effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/board/board_scene.h"

namespace board_test {
namespace {

using D = RollDirection;
constexpr float dt = 1.0f / 64.0f;  // exact in binary, so no landing frame sits on a rounding edge

class TileAnimations : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    host->refereeing = false;
    Grid(4, 4);
  }
  void Frames(int n) { Run(n, dt); }
};

TEST_F(TileAnimations, SlideOverThreeCellsEasesInAndLandsAfterPointThreeSeconds) {
  Tile& tile = Place("TileEastWest", {0, 0});
  Frames(1);  // start step: finds the host
  ASSERT_TRUE(tile.gameController);
  tile.StartMoving(host->Centre({3, 0}), MoveDirection::East, 3);
  EXPECT_EQ(host->slidingPlays, 1);

  Frames(1);
  EXPECT_EQ(tile.transform().position().x, 0.0f);  // no movement on the first frame
  float last = 0.0f, lastStep = 0.0f;
  int frames = 1;
  while (tile.IsMoving() && frames < 100) {
    Frames(1);
    ++frames;
    float x = tile.transform().position().x;
    if (tile.IsMoving()) {
      EXPECT_GT(x - last, lastStep);  // every frame faster than the one before
      lastStep = x - last;
    }
    last = x;
  }
  EXPECT_EQ(frames, 20);  // 0.3 s is 19.2 frames: the twentieth takes the time below 0
  EXPECT_EQ(tile.transform().position(), host->Centre({3, 0}));
  EXPECT_EQ(host->slidingPlays, 1 + 19);
  EXPECT_EQ(host->slidingStops, 1);
  ASSERT_EQ(host->impacts.size(), 1u);
  EXPECT_EQ(host->impacts[0].position, host->Centre({3, 0}));
  EXPECT_EQ(host->impacts[0].direction, MoveDirection::East);
}

TEST_F(TileAnimations, SlideWithoutHostIsSilent) {
  Tile& tile = Place("TileEastWest", {0, 0});
  glm::vec3 target = host->Centre({1, 0});
  scene().Destroy(host->gameObject());
  host = nullptr;
  Frames(1);
  EXPECT_FALSE(tile.gameController);
  tile.StartMoving(target, MoveDirection::East, 1);
  Frames(10);
  EXPECT_EQ(tile.transform().position(), glm::vec3(10, 0, 0));
}

// A ball on a sliding tile keeps its place on the tile and its segment, and is let go on landing.
TEST_F(TileAnimations, RidingBallMovesWithTheTileAndIsReleasedOnLanding) {
  Tile& tile = Place("TileNorthSouth", {1, 1});
  Ball& ball = AddBall({1, 1}, D::North);
  Frames(1);
  const glm::vec3 offset{0.5f, 2.0f, -1.0f};
  ball.transform().SetPosition(tile.transform().position() + offset);
  ball.SetNextWaypoint(tile.transform().position() + glm::vec3(0, 6.25f, 0), false);
  glm::vec3 prevOffset = ball.prevWaypoint - tile.transform().position();
  glm::vec3 nextOffset = ball.nextWaypoint - tile.transform().position();
  ASSERT_TRUE(tile.AddRidingBall(ball));
  ball.ballMovingWithTile = true;

  tile.StartMoving(host->Centre({1, 3}), MoveDirection::South, 2);
  while (tile.IsMoving()) {
    Frames(1);
    glm::vec3 at = tile.transform().position();
    EXPECT_NEAR(glm::distance(ball.GetPosition() - at, offset), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ball.prevWaypoint - at, prevOffset), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ball.nextWaypoint - at, nextOffset), 0.0f, 1e-4f);
    EXPECT_EQ(ball.ballMovingWithTile, tile.IsMoving());
  }
  EXPECT_FALSE(ball.ballMovingWithTile);
  EXPECT_FALSE(tile.ballsIfMoving[0]);
  EXPECT_FALSE(tile.ballsIfMoving[1]);
  EXPECT_NEAR(glm::distance(ball.GetPosition(), host->Centre({1, 3}) + offset), 0.0f, 1e-4f);
}

// Dragging the tile again mid-slide cuts the slide short and starts a new one; the ball is
// already riding and must not take the second slot, or it would move twice per frame.
TEST_F(TileAnimations, BallAlreadyRidingIsNotAddedAgain) {
  Tile& tile = Place("TileEastWest", {0, 0});
  Ball& ball = AddBall({0, 0}, D::East);
  Frames(1);
  ASSERT_TRUE(tile.AddRidingBall(ball));
  ball.ballMovingWithTile = true;
  tile.StartMoving(host->Centre({1, 0}), MoveDirection::East, 1);
  Frames(4);
  EXPECT_FALSE(tile.AddRidingBall(ball));
  EXPECT_FALSE(tile.ballsIfMoving[1]);
  tile.StartMoving(host->Centre({1, 2}), MoveDirection::South, 2);
  Frames(40);
  EXPECT_FALSE(tile.IsMoving());
  EXPECT_EQ(tile.transform().position(), host->Centre({1, 2}));
  EXPECT_NEAR(glm::distance(ball.GetPosition(), tile.transform().position()), 0.0f, 1e-4f);
  EXPECT_FALSE(ball.ballMovingWithTile);
}

TEST_F(TileAnimations, TwoBallsRideInTheTwoSlots) {
  Tile& tile = Place("TileEastWest", {0, 0});
  Ball& a = AddBall({0, 0}, D::East);
  Ball& b = AddBall({0, 0}, D::West);
  EXPECT_TRUE(tile.AddRidingBall(a));
  EXPECT_TRUE(tile.AddRidingBall(b));
  EXPECT_TRUE(tile.IsCarrying(a));
  EXPECT_EQ(tile.ballsIfMoving[0].get(), &a);
  EXPECT_EQ(tile.ballsIfMoving[1].get(), &b);
}

float TurnDegrees(const Tile& t) {
  glm::vec3 x = t.transform().rotation() * glm::vec3(1, 0, 0);
  return glm::degrees(std::atan2(x.y, x.x));
}

TEST_F(TileAnimations, SwitchLiftsTurnsAQuarterClockwiseAndSettlesInPointFourSeconds) {
  Tile& sw = Place("TileSwitchNorthSouth", {1, 1});
  glm::vec3 rest = sw.transform().position();
  Frames(1);
  sw.StartSwitching();
  Frames(6);  // about half of the lifting half
  EXPECT_LT(sw.transform().position().z, rest.z - 0.5f);
  EXPECT_LT(TurnDegrees(sw), -20.0f);
  EXPECT_GT(TurnDegrees(sw), -70.0f);
  Frames(7);  // 0.2 s is 12.8 frames: the lift ends on the thirteenth
  EXPECT_EQ(sw.transform().position(), rest + glm::vec3(0, 0, -2));
  EXPECT_NEAR(TurnDegrees(sw), -90.0f, 1e-3f);
  EXPECT_TRUE(sw.IsSwitching());
  Frames(6);
  EXPECT_GT(sw.transform().position().z, rest.z - 2.0f);
  EXPECT_NEAR(TurnDegrees(sw), -90.0f, 1e-3f);  // no turning while it settles
  Frames(7);
  EXPECT_FALSE(sw.IsSwitching());
  EXPECT_EQ(sw.transform().position(), rest);
}

TEST_F(TileAnimations, SwitchRestartedMidTurnFinishesTheFirstTurnAtOnce) {
  Tile& sw = Place("TileSwitchNorthEast", {1, 1});
  glm::vec3 rest = sw.transform().position();
  Frames(1);
  sw.StartSwitching();
  Frames(8);
  sw.StartSwitching();
  EXPECT_EQ(sw.transform().position(), rest);
  EXPECT_NEAR(TurnDegrees(sw), -90.0f, 1e-3f);
  Frames(30);
  EXPECT_FALSE(sw.IsSwitching());
  EXPECT_EQ(sw.transform().position(), rest);
  EXPECT_NEAR(std::abs(TurnDegrees(sw)), 180.0f, 1e-3f);
}

TEST_F(TileAnimations, FlyAwayCarriesItsBallOffTheBoard) {
  Tile& tile = Place("TileFinishWest", {2, 1});
  Ball& ball = AddBall({2, 1}, D::East);
  Frames(1);
  glm::vec3 start = tile.transform().position();
  ball.transform().SetPosition(start + glm::vec3(-0.5f, 0, -1));
  ASSERT_TRUE(tile.AddRidingBall(ball));
  ball.ballMovingWithTile = true;
  tile.StartExploding(4, 4);
  int frames = 0;
  while (tile.IsExploding() && frames < 1000) {
    Frames(1);
    ++frames;
    if (tile.IsExploding()) {
      EXPECT_TRUE(ball.ballMovingWithTile);
    }
  }
  EXPECT_GE(frames, static_cast<int>(1.5f / dt));
  EXPECT_LE(frames, static_cast<int>(2.5f / dt) + 1);
  EXPECT_EQ(tile.transform().position(), start + glm::vec3(0, 0, -100));
  EXPECT_NEAR(glm::distance(ball.GetPosition(), tile.transform().position() + glm::vec3(-0.5f, 0, -1)), 0.0f, 1e-3f);
  EXPECT_FALSE(ball.ballMovingWithTile);
  EXPECT_FALSE(tile.ballsIfMoving[0]);
  glm::quat spun = tile.transform().rotation();
  Frames(10);
  EXPECT_EQ(tile.transform().position(), start + glm::vec3(0, 0, -100));  // stays where it ended
  EXPECT_EQ(tile.transform().rotation(), spun);
}

// Spring pose. The coil sits at (0, -2) below a SpringNorth at the origin and its plate rests at
// (0, 1): the rest point R is 1.25 lower, at (0, -0.25); relaxed, the plate sits on the coil.
struct PoseCase {
  float tension;
  float coilScaleY;
  float plateY;
};

class SpringPoses : public TileAnimations, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SpringPoses, FollowTheClampedTension) {
  Tile& spring = Place("TileSpringNorth", {0, 0});
  engine::GameObject& coil = scene().CreateObject("Coil", &spring.transform());
  coil.transform().localPosition = {0, -2, 0};
  coil.transform().localScale = {1, 2, 1};
  engine::GameObject& plate = scene().CreateObject("Plate", &spring.transform());
  plate.transform().localPosition = {0, 1, 0};
  spring.springObject = coil.ref();
  spring.springHitObject = plate.ref();
  Frames(1);
  spring.MoveSpring(GetParam().tension);
  EXPECT_FLOAT_EQ(coil.transform().localScale.y, GetParam().coilScaleY);
  EXPECT_EQ(coil.transform().localScale.x, 1.0f);
  EXPECT_NEAR(plate.transform().position().y, GetParam().plateY, 1e-5f);
  EXPECT_EQ(plate.transform().position().x, 0.0f);
}

// Compressed, the plate nears the point 0.25 beyond R, (0, 0): lerp((0, 0), (0, -2), t).
INSTANTIATE_TEST_SUITE_P(Tensions, SpringPoses,
                         ::testing::Values(PoseCase{1.0f, 2.0f, -2.0f}, PoseCase{2.0f, 2.0f, -2.0f},
                                           PoseCase{0.3f, 0.6f, -0.6f}, PoseCase{0.0f, 0.6f, -0.6f},
                                           PoseCase{-5.0f, 0.6f, -0.6f}, PoseCase{0.65f, 1.3f, -1.3f}));

TEST_F(TileAnimations, SpringWhoseRestPointIsOnTheCoilGivesNoNaN) {
  Tile& spring = Place("TileSpringEast", {0, 0});
  engine::GameObject& coil = scene().CreateObject("Coil", &spring.transform());
  engine::GameObject& plate = scene().CreateObject("Plate", &spring.transform());
  plate.transform().localPosition = {1.25f, 0, 0};  // rest point 1.25 to the left: on the coil
  spring.springObject = coil.ref();
  spring.springHitObject = plate.ref();
  Frames(1);
  spring.MoveSpring(0.3f);
  glm::vec3 p = plate.transform().position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_EQ(p, glm::vec3(0.0f));
}

TEST_F(TileAnimations, SpringWithoutPartsIsLeftAlone) {
  Tile& spring = Place("TileSpringSouth", {0, 0});
  Frames(1);
  spring.MoveSpring(0.5f);  // nothing to pose
  engine::GameObject& plate = scene().CreateObject("Plate", &spring.transform());
  plate.transform().localPosition = {0, 3, 0};
  spring.springHitObject = plate.ref();
  spring.MoveSpring(0.5f);  // the plate's pose needs the coil
  EXPECT_EQ(plate.transform().localPosition, glm::vec3(0, 3, 0));
}

// A portal with its gem, lit material and effect.
class PortalEffects : public TileAnimations {
 protected:
  PortalTileFamily& MakePortal(Cell c) {
    auto& portal = dynamic_cast<PortalTileFamily&>(Place("TilePortalEast", c));
    engine::GameObject& gem = scene().CreateObject("Gem", &portal.transform());
    gemRenderer = gem.AddComponent<engine::MeshRenderer>();
    unlit = std::make_shared<engine::Material>();
    gemRenderer->SetSharedMaterial(unlit);
    lit = std::make_shared<engine::Material>();
    portal.portalGem = gem.ref();
    portal.portalGemMaterial = lit;
    engine::GameObject& effect = scene().CreateObject("Effect", &portal.transform());
    effectRenderer = effect.AddComponent<engine::MeshRenderer>();
    portal.portalEffect = Ref(effect.transform());
    portal.portalEffectMeshRenderer = Ref(*effectRenderer);
    sharedEffect = std::make_shared<engine::Material>();
    sharedEffect->color = {0.2f, 0.4f, 1.0f, 0.8f};
    portal.portalEffectMaterial = sharedEffect;
    Frames(1);
    effectObject = &effect;
    return portal;
  }
  float Scale() const { return effectObject->transform().localScale.x; }

  engine::MeshRenderer* gemRenderer = nullptr;
  engine::MeshRenderer* effectRenderer = nullptr;
  std::shared_ptr<engine::Material> unlit, lit, sharedEffect;
  engine::GameObject* effectObject = nullptr;
};

TEST_F(PortalEffects, StartStepHidesTheEffectAndGivesEachPortalItsOwnMaterial) {
  PortalTileFamily& portal = MakePortal({0, 0});
  EXPECT_FALSE(effectObject->activeSelf());
  EXPECT_NE(portal.portalEffectMaterial, sharedEffect);
  EXPECT_EQ(effectRenderer->sharedMaterial(), portal.portalEffectMaterial);
  EXPECT_EQ(portal.portalEffectMaterial->color, sharedEffect->color);
}

TEST_F(PortalEffects, SendingEffectGrowsAndFadesFromTheJump) {
  PortalTileFamily& portal = MakePortal({0, 0});
  portal.LightUpPortalGem(false);
  EXPECT_EQ(gemRenderer->sharedMaterial(), lit);
  EXPECT_TRUE(effectObject->activeSelf());  // at once
  Frames(1);
  EXPECT_EQ(Scale(), 0.0f);  // from nothing
  Frames(39);                // k = 0.5 at the start of the fortieth frame
  EXPECT_NEAR(Scale(), 1.5f * (1.0f - 0.5f * 0.5f), 0.05f);
  EXPECT_NEAR(portal.portalEffectMaterial->color.a, 0.8f * (0.5f * 0.5f), 0.03f);
  Frames(39);
  EXPECT_TRUE(effectObject->activeSelf());
  Frames(1);  // 1.25 s is exactly 80 frames
  EXPECT_FALSE(effectObject->activeSelf());
  EXPECT_EQ(gemRenderer->sharedMaterial(), lit);  // the gem stays lit
}

TEST_F(PortalEffects, ReceivingEffectWaitsThenShowsPartlyGrown) {
  MakePortal({0, 0}).LightUpPortalGem(true);
  EXPECT_EQ(gemRenderer->sharedMaterial(), lit);
  EXPECT_FALSE(effectObject->activeSelf());
  Frames(41);  // 0.64 s
  EXPECT_FALSE(effectObject->activeSelf());
  Frames(1);  // 0.656 s
  EXPECT_TRUE(effectObject->activeSelf());
  EXPECT_GT(Scale(), 1.5f * 0.33f);  // about 36 % grown
  EXPECT_LT(Scale(), 1.5f * 0.37f);
  Frames(63);  // 1.641 s
  EXPECT_TRUE(effectObject->activeSelf());
  Frames(1);  // 1.656 s
  EXPECT_FALSE(effectObject->activeSelf());
}

TEST_F(PortalEffects, LightingAgainRestartsOnlyTheEffect) {
  PortalTileFamily& portal = MakePortal({0, 0});
  portal.LightUpPortalGem(false);
  Frames(100);
  EXPECT_FALSE(effectObject->activeSelf());
  portal.LightUpPortalGem(false);
  EXPECT_TRUE(effectObject->activeSelf());
  EXPECT_EQ(gemRenderer->sharedMaterial(), lit);
  Frames(20);
  EXPECT_GT(Scale(), 0.0f);
}

TEST_F(PortalEffects, PortalWithoutEffectOnlyLightsItsGem) {
  PortalTileFamily& portal = MakePortal({0, 0});
  portal.portalEffect = nullptr;
  portal.LightUpPortalGem(true);
  EXPECT_EQ(gemRenderer->sharedMaterial(), lit);
  Frames(120);
  EXPECT_FALSE(effectObject->activeSelf());
}

// A ball standing on a slid tile, refereed: it is left alone while riding and goes on from the
// tile's new cell once released.
TEST_F(TileAnimations, RefereedBallRidesASlideAndRollsOnFromTheNewCell) {
  host->refereeing = true;
  Grid(3, 2);
  Place("TileStartEast", {0, 0});
  Tile& moving = Place("TileEastWest", {1, 1});
  Place("TileFinishWest", {2, 0});
  Ball& ball = AddBall({1, 1}, D::East);
  Frames(1);
  ball.transform().SetPosition(host->Centre({1, 1}));
  ASSERT_TRUE(moving.AddRidingBall(ball));
  ball.ballMovingWithTile = true;
  Roll(ball, 6.6f);
  // The slide ends 0.1 s later, the tile then sits on (1, 0).
  host->grid[1 * 3 + 1] = nullptr;
  host->grid[0 * 3 + 1] = Ref(moving);
  moving.StartMoving(host->Centre({1, 0}), MoveDirection::North, 1);
  ball.prevBallTileX = ball.currentBallTileX = 1;
  ball.prevBallTileY = ball.currentBallTileY = 0;
  Frames(6);
  EXPECT_TRUE(ball.ballMovingWithTile);
  EXPECT_FALSE(ball.InitialWayPointSet());  // not refereed while riding
  Frames(1);
  EXPECT_FALSE(ball.ballMovingWithTile);
  EXPECT_NEAR(ball.GetPosition().y, 0.0f, 1e-4f);
  Frames(3);
  EXPECT_TRUE(ball.InitialWayPointSet());
  EXPECT_GT(ball.GetPosition().x, 10.0f);
  EXPECT_EQ(ball.nextWaypoint, glm::vec3(16.25f, 0, 0));
}

}  // namespace
}  // namespace board_test
