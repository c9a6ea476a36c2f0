// Runs the real play scene headless over the shipped assets: start a level, feed drags, step
// frames, and read the controller and the store back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_hooks.h"
#include "board/ball.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/scripted/scripted_ads_sdk.h"
#include "play/game_controller.h"
#include "play/ui_helpers.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class GameScene {
 public:
  explicit GameScene(const std::string& dataDir) {
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    ThemeManager::ResetForTests();
    AdsManager::ResetForTests();
    AdsSdk::Install(nullptr);  // a fresh advert network for every test
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    engine::EngineOptions o;
    o.assetsDir = RepoAssets();
    o.dataDir = dataDir;
    o.keepLogLines = true;
    o.logToStderr = false;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    engine_ = std::make_unique<engine::Engine>(o);
    quenza::RegisterGameComponents(engine_->registry());
  }
  ~GameScene() {
    engine_.reset();
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    GlobalSettings::ResetForTests();
    AdsSdk::Install(nullptr);
    AdsManager::ResetForTests();
  }

  // Replaces the advert network by a scripted SDK (before Start).
  ScriptedAdsSdk& ScriptAdverts() {
    auto sdk = std::make_unique<ScriptedAdsSdk>();
    ScriptedAdsSdk& ref = *sdk;
    AdsSdk::Install(std::move(sdk));
    return ref;
  }

  engine::Engine& eng() { return *engine_; }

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

  void Frame() {
    engine_->input().BeginFrame();
    if (player_) player_->Apply(*engine_, ++scriptFrame_);
    engine_->Frame(1.0f / 60.0f);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Steps until the predicate holds or the frames run out; true when it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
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

  engine::Prefs& store() { return engine_->prefs(); }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::InputPlayer> player_;
  long scriptFrame_ = 0;
};

}  // namespace testing_support
