// Runs the real play scene headless over the shipped assets: start a level, feed drags, step
// frames, and read the controller and the store back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/ball.h"
#include "engine/render/camera.h"
#include "engine/app/application.h"
#include "platform/ads/scripted/scripted_ads_sdk.h"
#include "play/game_controller.h"
#include "tests/support/scene_harness.h"

namespace testing_support {

class GameScene : public SceneHarness {
 public:
  explicit GameScene(const std::string& dataDir, int width = 1080, int height = 1920)
      : SceneHarness(dataDir, width, height) {}

  // Replaces the advert network by a scripted SDK (before Start).
  ScriptedAdsSdk& ScriptAdverts() {
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    ScriptedAdsSdk& ref = *sdk;
    AdsSdk::Install(std::move(sdk));
    return ref;
  }

  // Selects the level and loads the play scene (in hint mode when asked).
  void Start(int theme, int pack, int level, bool hintMode = false) {
    GameSaveState& save = GameSaveState::Instance();
    (void)save.CurrentGameTheme();
    save.CurrentGameTheme(static_cast<GameTheme>(theme));
    save.currentLevelPack(pack);
    save.currentGameLevel(level);
    if (hintMode) save.SetHintMode();
    engine_->LoadSceneNow("SceneGame");
    Frame();  // the scene's start steps run in its first frame
  }

  GameController& controller() { return *engine_->activeScene()->FindObjectOfType<GameController>(); }
  GameState state() { return controller().currentGameState; }

  // Waits for the intro camera to arrive (the play state begins).
  bool WaitForPlay() {
    return StepUntil([&] { return state() != GameState::Initialized && state() != GameState::None; }, 240);
  }

  // A drag of the pointer from one cell towards its neighbour, as a player would make it.
  void Drag(int fromX, int fromY, int toX, int toY, int frames = 6) {
    GameController& gc = controller();
    glm::vec3 a = gc.GetTileWorldPos(fromX, fromY);
    glm::vec3 b = gc.GetTileWorldPos(toX, toY);
    glm::vec3 dir = b - a;
    if (glm::length(dir) > 0) dir = glm::normalize(dir) * (gc.tileWidth * 0.8f);
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::DragWorld;
    e.frame = scriptFrame_ + 1;
    e.from = a;
    e.to = a + dir;
    e.frames = frames;
    player_ = std::make_unique<engine::InputPlayer>(std::vector<engine::InputEvent>{e});
    Step(frames + 2);
  }
  // A press and release where the scene's cameras show the object.
  void Tap(const std::string& object) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Tap;
    e.frame = scriptFrame_ + 1;
    e.object = object;
    player_ = std::make_unique<engine::InputPlayer>(std::vector<engine::InputEvent>{e});
    Step(2);
  }
  // A press and release at a world point seen through the main camera.
  void TapWorld(const glm::vec3& world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    const std::string at = std::to_string(s.x) + " " + std::to_string(engine_->screenHeight() - s.y);
    Play("1 down " + at + "\n2 up " + at + "\n", 0);
  }
  void PressBack() {
    engine_->input().BeginFrame();
    engine_->input().BackPressed();
    engine_->Frame(1.0f / 60.0f);
  }

  // Plays a scene started in hint mode the way a player follows the hand: each shown Move step is
  // dragged; Roll steps and the waits run by themselves. Stops at the level's end or after maxFrames.
  bool ReplayHints(int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      GameState s = state();
      if (s == GameState::Finish || s == GameState::BallCrash) return true;
      GameController& gc = controller();
      if (s == GameState::HintPlay && gc.isHandMoving && gc.currentLevelHint < static_cast<int>(gc.levelHints.size())) {
        const HintAction& h = gc.levelHints[gc.currentLevelHint];
        if (h.type == HintAction::HintType::Move) {
          int before = gc.movesCounter;
          Drag(h.fromX, h.fromY, h.toX, h.toY);
          if (controller().movesCounter == before) return false;  // the shown move was refused
          continue;
        }
      }
      Frame();
    }
    return false;
  }

};

}  // namespace testing_support
