// Tile: the scene component of one board cell, answering how a ball routes through it and animating itself.
#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "board/board_host.h"
#include "levels/color_tile_type.h"
#include "board/move_direction.h"
#include "board/roll_direction.h"
#include "board/tile_routing.h"
#include "board/tile_type.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class Ball;

// Every routing answer goes through the routing table by Type(), so a tile and an offline search
// can never disagree. The answers depend only on the class, its colour field and its switch state.
// The animations (slide, switch turn, fly-away) run in the per-frame step, each on its own flag.
class Tile : public engine::Component {
 public:
  static constexpr float transitionBuffer = routing::transitionBuffer;

  // The cell code this tile stands for; colour-dependent for start, finish and portal classes.
  virtual TileType Type() const = 0;

  virtual bool IsStartTile() const;
  virtual ColorTileType GetTileColor() const;
  virtual bool IsFinishTile() const;
  virtual void FlagHasBallOnFinishTile() {}
  virtual bool IsCurvedTile() const;
  // switchState -1 means this tile's own state.
  virtual RollDirection GetNewRollDirection(RollDirection entryDirection, int switchState) const;
  // Always with the tile's own switch state: there is no state argument.
  virtual glm::vec3 GetNextWaypoint(RollDirection ballDirection, glm::vec3 tilePos, float tileWidth,
                                    float tileHeight) const;
  // Portals and springs: the edge point of the open side, measured with tileWidth on every side.
  virtual glm::vec3 GetNextWaypointOut(glm::vec3 tilePos, float tileWidth, float tileHeight) const;

  bool CanEnterFromDirection(RollDirection ballDirection, int switchState) const;
  RollDirection StartDirection() const;
  // The direction a ball leaves this portal by after jumping into it from the partner.
  RollDirection GetRollDiretion() const;
  bool IsMovable() const;
  bool IsFixed() const { return isFixed; }
  bool HasBallOnFinishTile() const { return hasBallOnFinishTile; }

  void Start() override;
  // Slide, then switch turn, then fly-away, each while it runs.
  void Update() override;

  // Slides to newPosition over tilesMoved cells, 0.1 s each, with an ease-in; a running slide
  // is cut short where it is.
  void StartMoving(glm::vec3 newPosition, MoveDirection direction, int tilesMoved);
  // Ends a running slide at once where it was going (riding balls are let go there).
  void FinishMoving();
  // Lifts, turns a quarter turn clockwise and settles (0.4 s); a running turn jumps to its end first.
  void StartSwitching();
  // Flies off towards the camera with a random spin; the grid size is not needed.
  void StartExploding(int numCols, int numRows);
  // Poses coil and plate: tension 1 relaxed, 0.3 most compressed (clamped to that range).
  void MoveSpring(float tension);

  // Puts a ball into the first empty riding slot; a ball already riding here is not added
  // again, so it can never be moved twice in a frame. False when it was not added.
  // The caller sets the ball's ballMovingWithTile.
  bool AddRidingBall(Ball& ball);
  bool IsCarrying(const Ball& ball) const;

  bool IsMoving() const { return isMoving; }
  bool IsSwitching() const { return isSwitching; }
  bool IsExploding() const { return isExploding; }

  int tileIndexX = -1;  // column; set once by the board builder
  int tileIndexY = -1;  // row, 0 at the top
  engine::Ref<Tile> connectedTile;  // the partner portal
  std::array<engine::Ref<Ball>, 2> ballsIfMoving;  // balls riding the tile while it slides or flies
  engine::Ref<BoardHost> gameController;             // for the slide sounds; found at the start step

  // Set on spring templates: the coil and the plate the ball hits.
  engine::Ref<engine::GameObject> springObject;
  engine::Ref<engine::GameObject> springHitObject;

 protected:
  // The state the answers assume for a switchState argument; only switch classes keep one.
  virtual int OwnSwitchState() const { return 0; }
  int AssumedState(int switchState) const { return switchState == -1 ? OwnSwitchState() : switchState; }

  bool isFixed = false;  // set by the constructor of every fixed class
  bool hasBallOnFinishTile = false;

  // Animation state, driven by the per-frame step.
  bool isMoving = false;
  MoveDirection direction = MoveDirection::North;
  glm::vec3 prevPosition{0.0f};
  glm::vec3 newPosition{0.0f};
  int numTilesMoving = 0;
  float curTimeToMove = 0.0f;
  float timeToMove = 0.1f;  // seconds per cell
  bool isSwitching = false;
  bool isRaising = false;
  glm::vec3 raisedPosition{0.0f};
  glm::quat prevAngle{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat toAngle{1.0f, 0.0f, 0.0f, 0.0f};
  float curTimeToRaise = 0.0f;
  float timeToRaise = 0.2f;
  bool isExploding = false;
  glm::vec3 origExplodePosition{0.0f};
  glm::vec3 explodePosition{0.0f};
  glm::quat origExplodeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat explodeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float curTimeToExplode = 0.0f;
  float timeToExplode = 2.5f;
  float minTimeToExplode = 1.5f;
  float maxTimeToExplode = 2.5f;
  glm::vec3 origSpringScale{1.0f};
  glm::vec3 origSpringHitObjectPos{0.0f};

 private:
  void StepSlide(float dt);
  void StepSwitch(float dt);
  void StepExplode(float dt);
  void MoveRidingBalls(const glm::vec3& delta);
  void ReleaseRidingBalls();
};
