// MysteryBoxController: the free-gift scene. While the gift is not due it counts down and offers to
// skip the wait with a rewarded video; when it is due three boxes hold three distinct prizes, the
// tapped one opens and is granted, the others show what they held, and the scene returns to the menu
// (asking once whether a reminder should be set).
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "rewards/mystery_box/prize.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class RewardedVideoSource;

enum class MysteryBoxStage : int { WaitingOnTimer = 0, PickBox = 1, OpenBox = 2, CompareBox = 3, FinalScreen = 4 };

class MysteryBoxController : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<RewardedVideoSource> adManager;
  engine::Ref<engine::AudioSource> music, boomSound, kaChingSound, rumbleSound, itemLandSound, openSound, clickSound;
  engine::Ref<engine::GameObject> timerPanel, titleRibbon;
  engine::Ref<engine::Transform> titleRibbonActiveRef;
  engine::Ref<engine::SdfText> titleTextPick, titleTextWait, subTitleText;
  engine::Ref<engine::Transform> closeButton, backButton, skipButton;
  engine::Ref<engine::SdfText> playerKeyText, playerHintText;
  engine::Ref<engine::Transform> playerKeyIcon, playerHintIcon;
  std::vector<engine::Ref<engine::GameObject>> boxes, boxTops, boxSunRays, boxLights;
  std::vector<engine::Ref<engine::GameObject>> prizeIcons;  // indexed by Prize
  std::vector<engine::Ref<engine::SdfText>> iconTexts;
  engine::Ref<engine::GameObject> keyIconParticle, hintIconParticle;

  MysteryBoxStage curStage = MysteryBoxStage::WaitingOnTimer;

  float timeToMoveBox = 0.25f;
  float pickJiggleTimer = 0.2f;
  float timeToRumble = 0.35f;
  float timeToOpen = 0.4f;
  float timeToScaleIcons = 0.25f;
  float timeToShowPrize = 0.5f;
  float timeToPause = 1.0f;
  float timeToQuit = 1.0f;
  float boxOpenOffset = 0.7f;
  float rayRotateSpeed = 4.0f;
  int boxChoosen = -1;
  int jiggleIndex = -1;
  static constexpr int maxNumParticles = 3;
  static constexpr float timeToMoveParticles = 0.75f;

  // Working state.
  std::vector<Prize> boxPrizes;
  std::vector<glm::vec3> activeBoxPositions, origBoxScales, sunRayScales, sunRayStartPositions, sunRayOffsetStartPositions;
  std::array<glm::vec3, 5> prizeIconsOriginalScale{};
  glm::vec3 timerPanelActivePos{0.0f}, titleTopPosition{0.0f};
  std::vector<bool> isMovingBoxes;
  bool isAnimating = false, animatingTimerPanelOut = false;
  float curTimeToMoveBoxes = 0.0f, curPickJiggleTimer = 0.0f, curTimeToRumble = 0.0f, curTimeToOpen = 0.0f,
        curTimeToScaleIcons = 0.0f, curTimeToShowPrize = 0.0f, curTimeToPause = 0.0f;
  float jigglePause = 0.0f;
  std::vector<engine::GameObject*> particles;
  std::vector<float> particleTimes, curParticleTimes;
  glm::vec3 startParticlePos{0.0f}, endParticlePos{0.0f};
  bool movingParticles = false;
  int numActiveParticles = 0;
  int lastItemNum = 0;

  std::vector<int> GetRandomPrizes();
  engine::GameObject* GetPrizeIcon(Prize prize) const;
  glm::vec3 GetPrizeIconOriginalScale(Prize prize) const;
  void TiePrizeIconToTextPos(Prize prize, engine::SdfText& label);
  // Ends the wait; only while waiting, once: a later reward finds nothing to skip.
  void SkipTimer();
  void OnVideoFail(std::string text);
  void TriggerBackToMenuGiftBoxClick();
  void GoBackToGame();
  void ScheduleNotification();
  void AlertCallback(std::string text);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateWaiting();
  void UpdatePick();
  void UpdateOpen(float dt);
  void UpdateCompare(float dt);
  void UpdateFinal(float dt);
  void Grant();
  void UpdateParticles(float dt);
  void TurnChosenRays(float dt);
  void LeaveForMenu();
  bool PressOn(const engine::Transform* t) const;
  void SubscribeSkip(bool on);

  bool skipHandlersOn_ = false;
  bool alertHandlerOn_ = false;
  int openPhase_ = 0;     // OpenBox: 0 rumble, 1 open, 2 icon grow, 3 show
  int comparePhase_ = 0;  // CompareBox: 0 icons flying and others opening, 1 icons grow, 2 pause
  bool othersOpened_ = false;
  glm::quat openLid_{1.0f, 0.0f, 0.0f, 0.0f};
};
