// Tile's animations: the slide that carries riding balls, the switch turn, the fly-away and the spring pose.
#include <cmath>
#include <memory>

#include "board/ball.h"
#include "board/motion.h"
#include "board/tile.h"
#include "engine/core/engine.h"

namespace {

constexpr float springPlateDrop = 1.25f;  // the plate's rest point lies this far towards the closed side
constexpr float springPlateOvershoot = 0.25f;
constexpr float minSpringTension = 0.3f;
constexpr float switchLift = 2.0f;         // towards the camera
constexpr float flyAwayDistance = 100.0f;  // towards the camera

// Towards the closed side of a spring, whose open side is in its name.
glm::vec3 TowardsClosedSide(TileType t) {
  switch (t) {
    case TileType::SpringNorth: return {0.0f, -1.0f, 0.0f};
    case TileType::SpringSouth: return {0.0f, 1.0f, 0.0f};
    case TileType::SpringEast: return {-1.0f, 0.0f, 0.0f};
    case TileType::SpringWest: return {1.0f, 0.0f, 0.0f};
    default: return glm::vec3(0.0f);
  }
}

float FrameTime() { return engine::Engine::Get().time().deltaTime; }

}  // namespace

void Tile::Start() {
  // MoveSpring scales from this stored value, not from the current scale, so repeated poses don't
  // compound.
  if (springObject) origSpringScale = springObject->transform().localScale;
  // The rest point is a world position taken once here: a SpringNorth plate at y = 5 gets y =
  // 3.75.
  if (routing::Info(Type()).spring && springHitObject)
    origSpringHitObjectPos = springHitObject->transform().position() + TowardsClosedSide(Type()) * springPlateDrop;
  if (engine::Ref<BoardHost> host = FindBoardHost(scene())) gameController = host;
}

void Tile::Update() {
  float dt = FrameTime();
  if (isMoving) StepSlide(dt);
  if (isSwitching) StepSwitch(dt);
  if (isExploding) StepExplode(dt);
}

void Tile::StartMoving(glm::vec3 newPos, MoveDirection moveDirection, int tilesMoved) {
  isMoving = true;
  direction = moveDirection;
  // Starting from the current position lets a new slide take over from a running one without a
  // jump.
  prevPosition = transform().position();
  newPosition = newPos;
  numTilesMoving = tilesMoved;
  curTimeToMove = static_cast<float>(tilesMoved) * timeToMove;
  if (gameController) gameController->PlayTileSlidingSound();
}

void Tile::StepSlide(float dt) {
  // The fraction comes from the time left before this frame's subtraction.
  float total = timeToMove * static_cast<float>(numTilesMoving);
  // Cubing the elapsed share gives the slow start: two cells take 0.2 s, and with 0.1 s left the
  // tile has covered 0.5 cubed, or 0.125, of the way. A slide of zero cells would divide by zero,
  // so it counts as complete.
  float f = total > 0.0f ? std::pow(1.0f - curTimeToMove / total, 3.0f) : 1.0f;
  curTimeToMove -= dt;
  engine::Transform& t = transform();
  glm::vec3 before = t.position();
  if (curTimeToMove >= 0.0f) {
    t.SetPosition(motion::Lerp(prevPosition, newPosition, f));
    if (gameController) gameController->PlayTileSlidingSound();
    // Balls get the step the tile really made this frame, which keeps their offset from the tile
    // whatever the easing does.
    MoveRidingBalls(t.position() - before);
    return;
  }
  t.SetPosition(newPosition);
  // The last step must reach the balls before they are released, or they would stop short of the
  // tile's end position.
  MoveRidingBalls(t.position() - before);
  ReleaseRidingBalls();
  if (gameController) {
    gameController->StopTileSlidingSound();
    gameController->PlayTileImpactSound(t.position(), direction);
  }
  isMoving = false;
}

// Ends like the last frame of StepSlide, but without the impact sound.
void Tile::FinishMoving() {
  if (!isMoving) return;
  engine::Transform& t = transform();
  const glm::vec3 before = t.position();
  t.SetPosition(newPosition);
  MoveRidingBalls(t.position() - before);
  ReleaseRidingBalls();
  if (gameController) gameController->StopTileSlidingSound();
  isMoving = false;
}

void Tile::StartSwitching() {
  engine::Transform& t = transform();
  // Settling the old turn first makes the resting position and a full quarter turn the new
  // starting pose. Otherwise a tile caught in mid-air would take its raised height as its base and
  // climb further with each interruption.
  if (isSwitching) {
    t.SetRotation(toAngle);
    t.SetPosition(prevPosition);
  }
  isSwitching = true;
  isRaising = true;
  prevPosition = t.position();
  // +z points into the screen, so moving towards the camera subtracts from z.
  raisedPosition = prevPosition + glm::vec3(0.0f, 0.0f, -switchLift);
  prevAngle = t.rotation();
  toAngle = prevAngle * motion::AboutForward(-90.0f);  // clockwise on screen
  curTimeToRaise = timeToRaise;
}

void Tile::StepSwitch(float dt) {
  // k falls from 1 to 0 in each of the two 0.2 s phases. With 0.05 s left k is 0.25: a rising tile
  // is then 1.5 of its 2 units up, a sinking one 0.5. The rotation happens only while rising.
  float k = curTimeToRaise / timeToRaise;
  curTimeToRaise -= dt;
  engine::Transform& t = transform();
  if (curTimeToRaise > 0.0f) {
    if (isRaising) {
      t.SetPosition(motion::Lerp(prevPosition, raisedPosition, 1.0f - k));
      t.SetRotation(motion::Slerp(prevAngle, toAngle, 1.0f - k));
    } else {
      t.SetPosition(motion::Lerp(prevPosition, raisedPosition, k));
    }
    return;
  }
  // Each phase ends on its exact pose, so frame-time errors don't build up over many turns. The
  // sinking phase gets a full clock of its own.
  if (isRaising) {
    t.SetPosition(raisedPosition);
    t.SetRotation(toAngle);
    isRaising = false;
    curTimeToRaise = timeToRaise;
  } else {
    t.SetPosition(prevPosition);
    isSwitching = false;
  }
}

void Tile::StartExploding(int /*numCols*/, int /*numRows*/) {
  engine::Random& random = engine::Engine::Get().random();
  engine::Transform& t = transform();
  isExploding = true;
  // Both clocks must start equal, so that StepExplode begins at fraction 0.
  timeToExplode = curTimeToExplode = random.Range(minTimeToExplode, maxTimeToExplode);
  origExplodePosition = t.position();
  explodePosition = origExplodePosition + glm::vec3(0.0f, 0.0f, -flyAwayDistance);
  origExplodeRotation = t.rotation();
  explodeRotation = random.rotation();
}

void Tile::StepExplode(float dt) {
  // The power makes the flight start fast and slow down: at half time p is about 0.35, so some 65
  // of the 100 units are covered. The clock is still above zero here, because the frame that uses
  // it up also clears isExploding.
  float p = std::pow(curTimeToExplode / timeToExplode, 1.5f);
  curTimeToExplode -= dt;
  engine::Transform& t = transform();
  glm::vec3 before = t.position();
  bool last = curTimeToExplode <= 0.0f;
  if (!last) {
    t.SetPosition(motion::Lerp(origExplodePosition, explodePosition, 1.0f - p));
    // The spin is complete by half the distance.
    t.SetRotation(motion::Nlerp(origExplodeRotation, explodeRotation, 2.0f * (1.0f - p)));
  } else {
    t.SetPosition(explodePosition);
    t.SetRotation(explodeRotation);
  }
  MoveRidingBalls(t.position() - before);
  if (last) {
    ReleaseRidingBalls();
    isExploding = false;  // the tile stays off the board
  }
}

void Tile::MoveSpring(float tension) {
  // The lower limit keeps the coil from being squashed flat or turned inside out.
  float t = tension < minSpringTension ? minSpringTension : (tension > 1.0f ? 1.0f : tension);
  if (!springObject) return;  // the plate's pose is measured from the coil
  engine::Transform& coil = springObject->transform();
  coil.localScale = {origSpringScale.x, t * origSpringScale.y, origSpringScale.z};
  if (!springHitObject) return;
  glm::vec3 q = coil.position();
  // The blend runs from just beyond the rest point (0) to the coil (1). With the rest point 2
  // units from the coil, the far end is 2.25 away, and tension 0.3 puts the plate 0.7 * 2.25 =
  // 1.575 units from the coil.
  glm::vec3 r = origSpringHitObjectPos;
  // Relaxed, the plate sits on the coil; compressed, it nears a point just beyond its rest point.
  springHitObject->transform().SetPosition(motion::Lerp(r + springPlateOvershoot * motion::Normalized(r - q), q, t));
}

bool Tile::IsCarrying(const Ball& ball) const {
  for (const engine::Ref<Ball>& slot : ballsIfMoving)
    if (slot.get() == &ball) return true;
  return false;
}

bool Tile::AddRidingBall(Ball& ball) {
  if (IsCarrying(ball)) return false;
  // The handle is built from the ball's shared ownership, so the ball must already be held by a
  // shared pointer.
  engine::Ref<Ball> ref(std::static_pointer_cast<Ball>(ball.shared_from_this()));
  if (!ballsIfMoving[0])
    ballsIfMoving[0] = ref;
  else
    ballsIfMoving[1] = ref;
  return true;
}

void Tile::MoveRidingBalls(const glm::vec3& delta) {
  // Slots that are empty, or whose ball is gone, are skipped.
  for (const engine::Ref<Ball>& slot : ballsIfMoving)
    if (Ball* b = slot.get()) b->MoveWithTile(delta);
}

void Tile::ReleaseRidingBalls() {
  for (engine::Ref<Ball>& slot : ballsIfMoving) {
    // The flag is reached through the slot, so it is cleared before the slot is emptied. Emptying
    // the slot also lets AddRidingBall accept the same ball again on a later slide.
    if (Ball* b = slot.get()) b->ballMovingWithTile = false;
    slot = nullptr;
  }
}
