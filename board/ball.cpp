// Ball: segments and curves, springs, toggles, portal jumps, finishes, sounds and colour.
#include "board/ball.h"

#include "board/motion.h"
#include "board/tile.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"

namespace {

constexpr float springTurnLeft = 0.65f;   // segment time left when the ball turns on a spring
constexpr float toggleAtLeft = 0.75f;     // share of the segment left when a toggle fires
constexpr float carCheckBelow = 0.9f;     // a car checks the finish colour once 10 % is done
constexpr float finishStopBelow = 0.1f;   // and stops 10 % short of the end
constexpr float curveTurnSpeedUp = 1.1f;  // a car's turn is done at about 91 % of the curve
constexpr float carSoundDelay = 1.0f;
constexpr int burnoutParticles = 50;

float FrameTime() { return engine::Engine::Get().time().deltaTime; }

glm::quat HeadingOrNone(RollDirection d) { return motion::Heading(d).value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace

void Ball::Start() {
  if (!initialWaypointSet) prevWaypoint = nextWaypoint = transform().position();
}

void Ball::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == "Ball" && !GameSaveState::Instance().GetHintMode()) collided = true;
}

void Ball::SetNextWaypoint(glm::vec3 waypoint, bool curveTransition) {
  initialWaypointSet = true;
  glm::vec3 here = transform().position();
  nextWaypoint = {waypoint.x, waypoint.y, here.z};  // the ball keeps its depth
  prevWaypoint = here;
  curveWayPointTransition = curveTransition;
  // Called while currentRollDirection is still the entry direction: the corner is the turn's far corner.
  float length = motion::SegmentLength(curveTransition, currentRollDirection, prevWaypoint, nextWaypoint);
  timeToGoal = maxTimeToGoal = length / GameSetting::RollSpeedNormal;
  float width = gameController ? gameController->TileWidth() : 0.0f;
  springTime = maxSpringTime = width * 0.5f / GameSetting::RollSpeedNormal;
}

float Ball::SegmentLeft() const { return maxTimeToGoal > 0.0f ? timeToGoal / maxTimeToGoal : 0.0f; }

void Ball::UpdateBall() {
  if (!isRolling) return;
  float dt = FrameTime();
  if (curTeleportPause > 0.0f)
    curTeleportPause -= dt;  // waiting in the partner portal: the segment clock stands still
  else
    timeToGoal -= dt * rate;
  if (isSpeedingUp) rate += dt * GameSetting::RollSpeedAddedSpeed;

  float a = 1.0f - SegmentLeft();
  engine::Transform& t = transform();
  if (curveWayPointTransition) {
    // By now the direction is the exit one, so the control point is the entry's projection
    // onto the exit line: the tile centre for a ball on the centre line.
    glm::vec3 m = motion::CurveCorner(currentRollDirection, prevWaypoint, nextWaypoint);
    t.SetPosition(motion::Bezier(prevWaypoint, m, nextWaypoint, a));
    if (IsCarTheme())
      t.SetRotation(
          motion::Slerp(HeadingOrNone(prevRollDirection), HeadingOrNone(currentRollDirection), a * curveTurnSpeedUp));
  } else {
    t.SetPosition(motion::Lerp(prevWaypoint, nextWaypoint, a));
    if (IsCarTheme())
      if (auto h = motion::Heading(currentRollDirection)) t.SetRotation(*h);
  }

  if (onSpringTile) StepSpring(dt);

  if (onToggleTile && timeToGoal < toggleAtLeft * maxTimeToGoal) {
    onToggleTile = false;
    if (gameController) gameController->ToggleSwitches();
  }

  if (onTeleportTile && timeToGoal <= 0.0f) JumpThroughPortal();

  if (finishTile) StepFinish();
}

void Ball::StepSpring(float dt) {
  // One bounce per visit: on the way back the clock runs down to the turn point again, and at
  // speed or on a long frame the ball may not have left the cell by then.
  if (timeToGoal <= springTurnLeft && !movingBackOnSpringTile && curSpringTile) {
    currentRollDirection = motion::Reversed(currentRollDirection);
    float w = gameController ? gameController->TileWidth() : 0.0f;
    float h = gameController ? gameController->TileHeight() : 0.0f;
    SetNextWaypoint(curSpringTile->GetNextWaypointOut(curSpringTile->transform().position(), w, h), false);
    GlobalSettings::PlaySound(soundSpringBounce.get());
    movingBackOnSpringTile = true;
    return;
  }
  springTime -= dt * rate;
  float k = motion::Clamp01(maxSpringTime > 0.0f ? springTime / maxSpringTime : 0.0f);
  float tension = movingBackOnSpringTile ? 2.0f * (1.0f - k) : 1.25f * k;
  if (curSpringTile) curSpringTile->MoveSpring(tension);
}

void Ball::JumpThroughPortal() {
  onTeleportTile = false;
  Tile* from = nextTeleportTile.get();
  Tile* to = from ? from->connectedTile.get() : nullptr;
  if (!to) {
    // No partner to jump to: the portal is a dead end, and the ball crashes into it.
    hasReachedDeadEnd = true;
    SetHasCrashed(true);
    return;
  }
  if (gameController)
    gameController->TurnOnPyramidLights(currentBallTileX, currentBallTileY, to->tileIndexX, to->tileIndexY);
  // Both cells become the partner's, so the referee sees no crossing.
  currentBallTileX = prevBallTileX = to->tileIndexX;
  currentBallTileY = prevBallTileY = to->tileIndexY;
  glm::vec3 there = to->transform().position();
  transform().SetPosition(there);
  prevRollDirection = currentRollDirection = to->GetRollDiretion();
  float w = gameController ? gameController->TileWidth() : 0.0f;
  float h = gameController ? gameController->TileHeight() : 0.0f;
  SetNextWaypoint(to->GetNextWaypointOut(there, w, h), false);
  curTeleportPause = teleportPause;
}

void Ball::StepFinish() {
  float r = SegmentLeft();
  if (r < carCheckBelow && !ballFinishSet && IsCarTheme() && curFinishTile &&
      curFinishTile->GetTileColor() != colorType) {
    SetHasCrashed(true);
    hasReachedWrongFinish = true;  // the referee ends the run on it this frame
  }
  if (r < finishStopBelow && !ballFinishSet) {
    SetRollSpeed(0.0f, false, false);
    ballFinishSet = true;
    isRolling = false;
    isReachedFinish = true;
    StopMovingSound();
    finishTile = false;
  }
}

void Ball::StartRolling(bool hintMode) {
  if (isRolling) return;
  isRolling = true;
  if (rate == 0.0f) rate = GameSetting::RollSpeedNormal;
  PlayMovingSound(rate, hintMode);
}

void Ball::StopRolling(bool /*hintMode*/) {
  isRolling = false;
  StopMovingSound();
}

void Ball::SetRollSpeed(float rollSpeed, bool hintMode, bool holdingFastForwardButton) {
  if (!finishTile) {
    rate = rollSpeed;
    isSpeedingUp = rollSpeed == GameSetting::RollSpeedFast && !hintMode;
    AdjustPitch(rollSpeed, holdingFastForwardButton);
  }
  if (rollSpeed <= 0.0f) StopMovingSound();
}

void Ball::PlayMovingSound(float rollSpeed, bool hintMode) {
  engine::AudioSource* s = soundMoving.get();
  if (!s) return;
  AdjustPitch(rollSpeed, false);
  if (Type != BallType::Car) {
    s->Stop();
    GlobalSettings::PlaySound(s);
  } else if (hintMode) {
    GlobalSettings::PlaySound(s);
  } else {
    s->Stop();
    GlobalSettings::PlaySoundDelayed(s, carSoundDelay);
  }
}

void Ball::AdjustPitch(float rollSpeed, bool holdingFastForwardButton) {
  engine::AudioSource* s = soundMoving.get();
  if (!s) return;
  float normal = soundMovingNormalPitch, fast = soundMovingFastPitch;
  if (Type == BallType::Car) {
    normal = soundMovingNormalCarPitch;
    fast = soundMovingFastCarPitch;
  } else if (holdingFastForwardButton) {
    fast = soundMovingFastPitchFastForward;
  }
  s->pitch = rollSpeed == GameSetting::RollSpeedFast ? fast : normal;
}

void Ball::StopMovingSound() {
  if (engine::AudioSource* s = soundMoving.get()) s->Stop();
}

void Ball::ChangeRollVolume(float fraction) {
  if (engine::AudioSource* s = soundMoving.get()) s->volume *= fraction;
}

void Ball::SetHasCrashed(bool hasCrashed) {
  crashed = hasCrashed;
  StopMovingSound();
  GlobalSettings::PlaySound(soundCrash.get());
}

void Ball::TriggerBurnoutSmoke() {
  engine::ParticleSystem* smoke = smokeParticles.get();
  if (isReachedFinish || !smoke) return;
  smoke->Emit(burnoutParticles);
  smoke->Play();
}

void Ball::SetColorType(ColorTileType value) {
  colorType = value;
  SetColor(value);
}

void Ball::SetColor(ColorTileType /*colorTileType*/) {
  glm::vec4 colour = GlobalSettings::GetCarColor(colorType).ToVec4();
  if (Type == BallType::Car && carBody) {
    auto* body = carBody->GetComponent<engine::MeshRenderer>();
    if (body && !body->sharedMaterials.empty()) body->material().color = colour;
    return;
  }
  SetTransformColor(colour);
}

void Ball::SetTransformColor(glm::vec4 colour) {
  auto* r = GetComponent<engine::Renderer>();
  if (r && !r->sharedMaterials.empty()) r->material().color = colour;
}

void Ball::SetTeleport(Tile& toTeleportTile) {
  nextTeleportTile = engine::Ref<Tile>(std::static_pointer_cast<Tile>(toTeleportTile.shared_from_this()));
  onTeleportTile = true;
}

void Ball::SetSpringTile(Tile& springTile) {
  curSpringTile = engine::Ref<Tile>(std::static_pointer_cast<Tile>(springTile.shared_from_this()));
  onSpringTile = true;
  movingBackOnSpringTile = false;
}

void Ball::ClearSpringTile() {
  if (Tile* spring = curSpringTile.get()) spring->MoveSpring(1.0f);
  onSpringTile = false;
  movingBackOnSpringTile = false;
}

void Ball::SetFinishTile(bool finish, Tile* tile) {
  finishTile = finish;
  curFinishTile = tile ? engine::Ref<Tile>(std::static_pointer_cast<Tile>(tile->shared_from_this())) : nullptr;
}

void Ball::SetRollDirection(RollDirection newDirection) {
  prevRollDirection = currentRollDirection;
  currentRollDirection = newDirection;
}

void Ball::MoveWithTile(const glm::vec3& delta) {
  transform().SetPosition(transform().position() + delta);
  prevWaypoint += delta;
  nextWaypoint += delta;
}
