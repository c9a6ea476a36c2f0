// GameController: the one controller of the game scene. It builds the board of the current level,
// turns drags into tile moves, checks for a clear run, referees the rolling balls, replays hints,
// runs the countdown and books the result, all through the ten-state machine of GameState.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "board/board_host.h"
#include "board/board_rules.h"
#include "board/grid_geometry.h"
#include "board/move_direction.h"
#include "board/tile_type.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"
#include "levels/hint_action.h"
#include "levels/level_grid.h"
#include "levels/level_info.h"
#include "play/dialog_set_type.h"
#include "play/game_state.h"
#include "play/go_sign.h"
#include "play/hand_sweep.h"
#include "play/skid_marks.h"
#include "play/start_countdown.h"

namespace engine {
class AudioSource;
class Camera;
class MeshRenderer;
class ParticleSystem;
class ComponentRegistry;
class SdfText;
class TextMesh;
}  // namespace engine

class Ball;
class Tile;
class Level;
class LevelPack;
class GameUI;
class GameCamera;
class DarkOverlay;
class EndGameUI;
class EndGamePackCompleteUI;
class PauseMenu;
class GameDialog;
class ShopGameUI;
class SettingsMenuUI;
class LanguageMenuUI;
class GameCenterPluginManager;
class AdsManager;

// The state of the hand, GO sign, countdown and skid marks lives in the four pieces declared
// first, and the public reference fields are bound to them by default initialisers. C++
// initialises members in the order of declaration, so the pieces must stay above the references;
// moved below, each reference would be bound into an object not yet constructed.
class GameController : public engine::Component, public BoardHost {
  // The controller's working pieces, each with its own step. The reference fields further down
  // (the hand's, the GO sign's, the countdown's, the skid marks') are the pieces' state under the
  // names the rest of the game reads; a component is never copied, so they always point in here.
  HandSweep handSweep_;
  GoSign goSign_;
  StartCountdown countdown_;
  SkidMarks skidMarks_;
  bool crashHandledThisAttempt_ = false;  // one crash entry per attempt

 public:
  // ---- set in the scene ----
  engine::Ref<GameUI> gameUI;
  engine::Ref<ShopGameUI> shopUI;
  engine::Ref<SettingsMenuUI> settingsUI;
  engine::Ref<LanguageMenuUI> langaugeUI;
  engine::Ref<GameDialog> gameDialog;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<GameCenterPluginManager> gamecenterManager;
  engine::Ref<PauseMenu> pauseUI;
  engine::Ref<GameCamera> mainCamera;
  engine::Ref<engine::SdfText> countDownTextMaster;
  engine::Ref<engine::Transform> inGameBackground;
  engine::Ref<engine::Transform> inGameBackgroundImage;
  engine::Ref<DarkOverlay> darkOverlay;
  engine::Ref<EndGameUI> endGameUI;
  engine::Ref<EndGamePackCompleteUI> endGamePackCompleteUI;
  engine::Ref<engine::Transform> endGameUIPositionReference;
  engine::Ref<engine::Transform> levelPanelTransform;
  engine::Ref<engine::Transform> movesPanelTransform;
  engine::Ref<engine::Transform> menuButton;
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<engine::Transform> fastForwardButton;
  engine::Ref<engine::Transform> hintButton;
  engine::Ref<engine::Transform> hintButtonLightOn;
  engine::Ref<Ball> ballTemplate;
  engine::Ref<Ball> ballCarTemplate;
  engine::Ref<engine::ParticleSystem> ballCrashParticle;
  engine::Ref<engine::SdfText> levelNumberText;
  engine::Ref<engine::SdfText> packTitleText;
  engine::Ref<engine::SdfText> moveCounterText;
  engine::Ref<engine::SdfText> targetMovesText;
  engine::Ref<engine::SdfText> bestMovesText;
  engine::Ref<engine::GameObject> star1, star2, star3;
  engine::Ref<engine::GameObject> starInactive1, starInactive2, starInactive3;
  engine::Ref<engine::Transform> tileBox;
  engine::Ref<Tile> tileMaster;
  std::vector<engine::Ref<Tile>> tilesNormalTemplates;
  std::vector<engine::Ref<Tile>> tileCarTemplates;
  std::vector<engine::Ref<Tile>> tileIceTemplates;
  std::vector<engine::Ref<Tile>> tileTempleTemplates;
  std::vector<engine::Ref<Tile>> tileMultiTemplates;
  engine::Ref<engine::MeshRenderer> tileBoxRenderer;
  engine::Ref<engine::SdfText> hintText;
  engine::Ref<engine::SdfText> hintTextIpad;
  engine::Ref<engine::GameObject> hintRibbon;
  engine::Ref<engine::GameObject> hintRibbonIpad;
  engine::Ref<engine::GameObject> hintHand;
  engine::Ref<engine::AudioSource> soundTileShift, soundCountdownBeep, soundStartBeep, soundStartCar, soundClick,
      soundGoalsComplete, soundBallCrash, soundCarCrash, soundLaserSound, soundMechanicalSwitch, tileSlidingSound,
      soundFinishDing, soundSwoosh, soundMenuDing, soundTireScreech;
  engine::Ref<engine::Transform> goObject;
  engine::Ref<engine::Transform> goObjectReferenceTransform;
  engine::Ref<engine::Transform> skidParticleMaster;

  // ---- the controller's own state ----
  std::vector<engine::Ref<engine::ParticleSystem>> ballCrashParticles;
  // The index of a ball is its identity across several lists: startCountDownTexts and the two
  // prevBurnoutPositions arrays use the same index. Entries can be empty handles, so the loops
  // test each one before using it.
  std::vector<engine::Ref<Ball>> balls;
  float timeToFreeze = 0.3f;
  float curTimeToFreeze = 0.0f;
  glm::vec3& fromHandPosition = handSweep_.fromHandPosition;
  glm::vec3& toHandPosition = handSweep_.toHandPosition;
  // Releasing fast forward clears this, and hides hintHand with it, once the button has been held
  // for more than half a second in total.
  bool& isHandMoving = handSweep_.isHandMoving;
  float& handMoveTime = handSweep_.handMoveTime;
  float& curHandMoveTime = handSweep_.curHandMoveTime;
  bool handPointingAtHintButton = false;
  glm::vec3& goObjectOrigScale = goSign_.goObjectOrigScale;
  // While this is true a timer level stands still: the countdown does not tick, presses on start
  // tiles are ignored and fast forward is refused.
  bool& goObjectAnimating = goSign_.goObjectAnimating;
  bool& goObjectMovingIn = goSign_.goObjectMovingIn;
  bool& goObjectPausing = goSign_.goObjectPausing;
  float& curGoTimeToMove = goSign_.curGoTimeToMove;
  float& goTimeToMove = goSign_.goTimeToMove;
  float& goTimeToPause = goSign_.goTimeToPause;
  std::optional<LevelGrid> levelData;
  LevelInfo levelInfo;
  Level* level = nullptr;
  int currentLevelHint = 0;
  std::vector<HintAction> levelHints;
  GameState prevGameState = GameState::None;
  // Two states change what the fast forward button does: HintPlay refuses the press, and
  // AutoRollToFinish ignores the release, so speed and skid marks stay as they are. The countdown
  // changes state through SetGameState and does not write this field itself.
  GameState currentGameState = GameState::None;
  std::vector<std::vector<engine::Ref<Tile>>> tiles;  // [row][column]; empty handle for an empty cell
  float tileWidth = 0.0f;
  float tileHeight = 0.0f;
  int tileRows = 0;
  int tileColumns = 0;
  glm::vec3 tileMasterStartPos{0.0f};
  static constexpr float dragMoveThreshold = 0.3f;
  bool dragging = false;
  glm::vec3 startDragPos{0.0f};
  int startDragTileX = 0;
  int startDragTileY = 0;
  int movesCounter = 0;
  // One digit per ball, under the same index. The list is sized when PositionCountDownText first
  // runs, so balls must already hold the level's full set by then.
  std::vector<engine::Ref<engine::SdfText>>& startCountDownTexts = countdown_.startCountDownTexts;
    // Seconds left before the balls start. Zero still counts as waiting; a value below zero means
    // the countdown has run out, and UpdatePlayRollBallCountdown then returns at once, which keeps
    // the start from firing twice.
    float& startCountDownCurrentSecs = countdown_.startCountDownCurrentSecs;
  int& previousStartCountDownSec = countdown_.previousStartCountDownSec;
  int currentToggleState = 0;
  LevelPack* levelPack = nullptr;
  float inGameBgScalePercent = 1.0f;
  bool ignoreTutorialDialogAndActivateHintMode = false;
  float flashHintButtonTimer = 0.0f;
  bool flashHintButtonOn = false;
  bool doNotFlashHintButton = false;
  float demoCaptureModeDelay = -1.0f;
  // Hit targets of CheckStartTileInput. A press on one of them ends the shared countdown, not just
  // the wait of the ball on that tile.
  std::vector<engine::Ref<engine::Transform>> startTiles;
  // A fixed pool used as a ring: once it is used up, the oldest mark is picked up and laid again,
  // so its size caps the marks on the board. An empty pool simply means no marks.
  std::vector<engine::Ref<engine::Transform>>& skidParticleBuffer = skidMarks_.skidParticleBuffer;
  // Slot of the next mark to lay. It is read before it is advanced, so it must lie between 0 and
  // the pool's size minus one whenever the pool is not empty; refilling the pool with fewer marks
  // needs this set back to 0.
  int& skidParticleBufferIndex = skidMarks_.skidParticleBufferIndex;
  float lastTimeFastFwdPressed = 0.0f;
  // Total seconds held, added up over the releases and not cleared by a new press: holds of 0.3
  // and 0.4 give 0.7, which passes the 0.5 that sends the hint hand away.
  float timePressedFwdButton = 0.0f;
  // Set by an accepted press and cleared on release. Without it, a release after a refused press
  // would still set the balls to normal speed.
  bool fastForwardPressed = false;
  // DropBurnout raises it; StopBurnout or the end of burnoutDelay lowers it. UpdateDropBurnout
  // lays marks without testing it, so the test belongs to whoever calls that method.
  bool& droppingBurnout = skidMarks_.droppingBurnout;
  float& burnoutTimer = skidMarks_.burnoutTimer;
  float& burnoutDelay = skidMarks_.burnoutDelay;
  float& burnoutIntervalTimer = skidMarks_.burnoutIntervalTimer;
  float& burnoutIntervalDelay = skidMarks_.burnoutIntervalDelay;
  // Wheel positions of the previous frame, one entry per ball. The zero vector stands for no
  // previous position, so the next frame lays a single mark there instead of a line.
  std::vector<glm::vec3>& prevBurnoutPositionsWheel1 = skidMarks_.prevBurnoutPositionsWheel1;
  std::vector<glm::vec3>& prevBurnoutPositionsWheel2 = skidMarks_.prevBurnoutPositionsWheel2;
  // Spacing between two marks, in world units. It divides the distance a wheel has moved, so it
  // must be greater than zero.
  float& distanceToPrevBurnoutPos = skidMarks_.distanceToPrevBurnoutPos;
  glm::vec3& skid1Position = skidMarks_.skid1Position;
  glm::vec3& skid2Position = skidMarks_.skid2Position;
  int& updateBurnoutLoopCounter = skidMarks_.updateBurnoutLoopCounter;
  bool firstHintMove = true;
  bool forceShowHintButton = false;

  // ---- lifecycle ----
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // ---- state machine (core) ----
  void SetGameState(GameState gameState);
  void PauseGame();
  void UnPauseGame();
  void StartGoObjectAnim();
  void HandleMenuButtonPressed();

  // ---- board (geometry and building) ----
  void SetupBoard();
  void SetupCamera(int numColumns, int numRows);
  void ScaleTileBox(int numColumns, int numRows);
  void InitStars();
  Tile* GetTileTemplateByType(TileType type) const;
  glm::vec3 GetTileWorldPos(int tileX, int tileY) const;
  glm::vec2 GetTileIndexFromPosition(const glm::vec3& position) const;
  bool TileIndexOutOfBounds(int tileX, int tileY) const;
  // Callers must expect null. The skid code takes it to mean that no tile lies under the mark, and
  // leaves the mark without a parent.
  Tile* TileAt(int tileX, int tileY) const;

  // ---- drags and moves ----
  glm::vec3 WorldClickPos() const;
  bool ClickPositionOnGameBoard(const glm::vec3& p) const;
  void StartDrag();
  // Clears the flag and nothing else: startDragPos and the start tile keep their last values, so
  // they mean something only while dragging is true.
  void EndDrag() { dragging = false; }
  void DragMove();
  MoveDirection GetDragDirection(const glm::vec3& startPos, const glm::vec3& endPos) const;
  // tileX and tileY are non-const references, so the call may change them; pass copies if the
  // starting cell is still needed afterwards.
  bool TileExistsAtIndex(int& tileX, int& tileY, MoveDirection direction) const;
  bool CanMoveTileInDirection(int tileX, int tileY, MoveDirection direction, bool mock) const;
  void MoveTile(int tileX, int tileY, MoveDirection direction);
  void GetNewTileIndex(int tileX, int tileY, MoveDirection direction, int& newTileX, int& newTileY) const;
  void IncrementMoves();
  void PlayTileSlidingSound() override;
  void StopTileSlidingSound() override;
  void PlayTileImpactSound(glm::vec3 tilePosition, MoveDirection direction) override;

  // ---- clear-run check ----
  bool AllBallsHaveClearRunToFinish() const;
  bool BallHasClearRunToFinish(const Ball& ball) const;

  // ---- referee ----
  void UpdateBallRoll();
  void StartRollingBall(float rollSpeed);
  void StartRollingSingleBall(float rollSpeed, int ballIndex);
  void StopRollingBall();
  void BallCrash(int ballIndex);
  void ToggleSwitches() override;
  void TurnOnPyramidLights(int pyramid1TileX, int pyramid1TileY, int pyramid2TileX, int pyramid2TileY) override;
  void PlayPyramidLaser(glm::vec3, glm::vec3, int) {}
  float TileWidth() const override { return tileWidth; }
  float TileHeight() const override { return tileHeight; }

  // ---- result ----
  void HandlePostEndGameCameraMovement();
  void LogCompletePackAchievment();
  void HandleEndGameShowingStarEvent(int starIndex);

  // ---- hints and tutorials ----
  void HandleEndGameCameraMovement();
  bool CheckLevelNumberShouldShowBanner() const;
  void HandleDialogInput(DialogSetType dialogIndex);
  void HandleHintButtonPressed();
  void PlayHint(const HintAction& hintAction);
  void ForceFastForwardButton();
  void FlashHintButton();
  bool ShouldFlashHintButton() const;

  // ---- countdown, fast forward, skid marks ----
  void PositionCountDownText();
  void UpdatePlayRollBallCountdown();
  void CheckStartTileInput();
  void HideCountDownText();
  void HandleFastForwardActivated();
  void HandleFastForwardDeactivated();
  void DropBurnout();
  void StopBurnout();
  void UpdateDropBurnout();
  void AddBurnoutParticle(glm::vec3 thePos, glm::quat theRot, const std::string& objName);
  void ResetPreviousBurnoutPosArrays();

 private:
  GridGeometry Grid() const;
  void PlayEditorsSavedLevel(GameTheme theme, int pack, int number);
  void EnterState(GameState gameState);
  void EnterFinish();
  void EnterBallCrash();
  void EnterAutoRollToFinish();
  void EndHintReplayAfterLastMove();
  void UpdateGoObject();
  void UpdateHandSweep();
  void LoadThemeUI();
  void ApplyLayoutByAspect();
  void SetHintCounterTexts(int hints);
  void ValidateHints();
  void SetText(const engine::Ref<engine::SdfText>& text, const std::string& value) const;
  void CreateBall(Tile& startTile);
  bool IsIceTheme() const;
  bool IsCarTheme() const;
  bool IsTimerLevel() const;
  glm::quat CardRotation() const;
};

void RegisterGameControllerComponent(engine::ComponentRegistry& registry);
