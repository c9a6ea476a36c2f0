// Ball: one rolling piece, a ball or a car, moved along the segments the referee hands it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "board/ball_type.h"
#include "board/board_host.h"
#include "levels/color_tile_type.h"
#include "board/roll_direction.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "levels/game_theme.h"

class Tile;

// The ball does not find its own way: for every cell it enters the referee gives it one waypoint
// and a curve flag and marks the special cells; the ball moves itself along that segment once per
// frame and carries out springs, toggles, portal jumps, finishes and wrong-colour crashes.
// Segment time units: a segment's full time is its length / RollSpeedNormal; each frame the
// clock falls by the frame time x rate.
class Ball : public engine::Component {
 public:
  // Rolling-sound pitch, (normal, fast) per kind of piece.
  static constexpr float soundMovingNormalPitch = 1.9f;
  static constexpr float soundMovingFastPitch = 2.1f;
  static constexpr float soundMovingFastPitchFastForward = 3.2f;
  static constexpr float soundMovingNormalCarPitch = 0.6f;
  static constexpr float soundMovingFastCarPitch = 0.85f;

  // Set on the ball and car templates.
  BallType Type = BallType::Ball;
  GameTheme gameTheme = GameTheme::None;  // Car on the car template: turning and the colour check
  engine::Ref<engine::GameObject> carBody;
  glm::vec4 GumballColor{1.0f, 0.9f, 0.1f, 1.0f};
  engine::Ref<engine::AudioSource> soundMoving;
  engine::Ref<engine::AudioSource> soundCrash;
  engine::Ref<engine::AudioSource> soundSpringBounce;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::Transform> skidMarker1;
  engine::Ref<engine::Transform> skidMarker2;

  // Set by the board builder: cell size and the switch and portal callbacks.
  engine::Ref<BoardHost> gameController;

  // Run state; the referee reads and writes these directly.
  RollDirection prevRollDirection = RollDirection::None;
  RollDirection currentRollDirection = RollDirection::None;
  bool isRolling = false;
  bool crashed = false;
  bool finishTile = false;  // rolling onto a finish tile
  bool isReachedFinish = false;
  bool hasReachedWrongFinish = false;
  bool hasReachedDeadEnd = false;  // rolled into a portal that has no partner
  float timeToGoal = 0.0f;
  float maxTimeToGoal = 0.0f;
  bool isSpeedingUp = false;
  float rate = 0.0f;
  bool curveWayPointTransition = false;
  bool isOnFinishTile = false;
  engine::Ref<Tile> curFinishTile;
  bool onToggleTile = false;
  bool onSpringTile = false;
  bool movingBackOnSpringTile = false;
  engine::Ref<Tile> curSpringTile;
  float springTime = 0.0f;
  float maxSpringTime = 0.0f;
  bool onTeleportTile = false;
  engine::Ref<Tile> nextTeleportTile;
  glm::vec3 nextWaypoint{0.0f};
  glm::vec3 prevWaypoint{0.0f};
  bool collided = false;
  bool ballFinishSet = false;
  int prevBallTileX = -1;
  int prevBallTileY = -1;
  int currentBallTileX = -1;
  int currentBallTileY = -1;
  bool ballMovingWithTile = false;  // a tile carries it; the referee leaves it alone
  float teleportPause = 0.75f;
  float curTeleportPause = 0.0f;
  ColorTileType colorType = ColorTileType::Normal;
  bool initialWaypointSet = false;

  void Start() override;
  // Contact with another ball, outside hint mode.
  void OnTriggerEnter(engine::Collider& other) override;

  // Starts a segment from the current position to waypoint (at the ball's own depth).
  void SetNextWaypoint(glm::vec3 waypoint, bool curveTransition);
  // One frame of movement and the special-cell rules.
  void UpdateBall();

  void StartRolling(bool hintMode);
  void StopRolling(bool hintMode);
  void SetRollSpeed(float rollSpeed, bool hintMode, bool holdingFastForwardButton);
  float GetRollSpeed() const { return rate; }
  void PlayMovingSound(float rollSpeed, bool hintMode);
  void AdjustPitch(float rollSpeed, bool holdingFastForwardButton);
  void StopMovingSound();
  void ChangeRollVolume(float fraction);
  void SetHasCrashed(bool hasCrashed);
  void TriggerBurnoutSmoke();

  ColorTileType ColorType() const { return colorType; }
  void SetColorType(ColorTileType value);
  // Colours the piece by its stored colorType; the argument is not used.
  void SetColor(ColorTileType colorTileType);
  void SetTransformColor(glm::vec4 colour);

  void SetTeleport(Tile& toTeleportTile);
  // Each call starts a new visit: the ball bounces once per visit.
  void SetSpringTile(Tile& springTile);
  void ClearSpringTile();
  void SetToggleTile() { onToggleTile = true; }
  void SetFinishTile(bool finish, Tile* tile);
  void SetRollDirection(RollDirection newDirection);

  // A tile carrying the ball moves it with its own displacement.
  void MoveWithTile(const glm::vec3& delta);

  RollDirection GetRollDirection() const { return currentRollDirection; }
  bool IsRolling() const { return isRolling; }
  glm::vec3 GetPosition() const { return transform().position(); }
  engine::Transform& GetTransform() const { return transform(); }
  bool GetHasReachedFinish() const { return isReachedFinish; }
  bool GetHasReachedWrongFinish() const { return hasReachedWrongFinish; }
  bool GetHasReachedDeadEnd() const { return hasReachedDeadEnd; }
  bool GetBallOnFinishTile() const { return finishTile; }
  bool GetHasCrashed() const { return crashed; }
  bool GetHasCollided() const { return collided; }
  bool IsOnFinishTile() const { return isOnFinishTile; }
  void SetIsOnFinishTile(bool on) { isOnFinishTile = on; }
  bool InitialWayPointSet() const { return initialWaypointSet; }

 private:
  // What is left of the segment as a fraction of its full time; 0 for a segment of no length.
  float SegmentLeft() const;
  bool IsCarTheme() const { return gameTheme == GameTheme::Car; }
  void StepSpring(float dt);
  void JumpThroughPortal();
  void StepFinish();
};
