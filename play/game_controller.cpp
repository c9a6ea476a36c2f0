// GameController core: the start step, the per-frame dispatch, the state machine, pause and resume,
// the GO sign and the layout by screen aspect.
#include "play/game_controller.h"

#include <cmath>

#include "board/ball.h"
#include "board/tile.h"
#include "engine/audio/audio.h"
#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/game_setting.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "play/dark_overlay.h"
#include "play/game_camera.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "play/language_menu_ui.h"
#include "play/pause_menu.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "play/game_ui.h"
#include "play/pack_preview_offers.h"
#include "play/hud_layout.h"
#include "engine/render/camera.h"
#include "play/ui_helpers.h"
#include "play/view_cover.h"
#include "play/pack_preview_navigation.h"

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }

// An unset reference is skipped, so a scene that leaves out an optional object needs no checks at
// the call sites.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void Show(const engine::Ref<engine::Transform>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

}  // namespace

// The switch has no default, which lets the compiler warn when a new state is not named here; a
// value outside the enum falls through to "Unknown".
const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Initialized: return "Initialized";
    case GameState::HintPlay: return "HintPlay";
    case GameState::Paused: return "Paused";
    case GameState::PlayRollBallOnSolved: return "PlayRollBallOnSolved";
    case GameState::PlayRollBallCountDown: return "PlayRollBallCountDown";
    case GameState::PlayRollBall: return "PlayRollBall";
    case GameState::BallCrash: return "BallCrash";
    case GameState::AutoRollToFinish: return "AutoRollToFinish";
    case GameState::Finish: return "Finish";
  }
  return "Unknown";
}

void GameController::SetText(const engine::Ref<engine::SdfText>& text, const std::string& value) const {
  if (text) text->text = value;
}

// The theme is read from the save state on each call, while the timer rule comes from the loaded
// levelInfo, so IsTimerLevel means something only once that has been filled.
bool GameController::IsIceTheme() const { return GameSaveState::Instance().CurrentGameTheme() == GameTheme::Ice; }
bool GameController::IsCarTheme() const { return GameSaveState::Instance().CurrentGameTheme() == GameTheme::Car; }
bool GameController::IsTimerLevel() const { return levelInfo.GameMode == GameMode::Timer; }

// Each Add here has its Remove in OnDisable under the same null check. Keep the two lists in step,
// or an event goes on calling a controller that has been disabled.
void GameController::OnEnable() {
  if (mainCamera) {
    mainCamera->OnEndCameraMovement.Add(this, &GameController::HandleEndGameCameraMovement);
    mainCamera->OnEndPostCameraMovement.Add(this, &GameController::HandlePostEndGameCameraMovement);
  }
  if (gameUI) {
    gameUI->fastForwardActivated.Add(this, &GameController::HandleFastForwardActivated);
    gameUI->fastForwardDeactivated.Add(this, &GameController::HandleFastForwardDeactivated);
    gameUI->hintButtonPressed.Add(this, &GameController::HandleHintButtonPressed);
    gameUI->menuButtonPressed.Add(this, &GameController::HandleMenuButtonPressed);
  }
  if (endGameUI) endGameUI->ShowingStarIndex.Add(this, &GameController::HandleEndGameShowingStarEvent);
}

void GameController::OnDisable() {
  if (mainCamera) {
    mainCamera->OnEndCameraMovement.Remove(this, &GameController::HandleEndGameCameraMovement);
    mainCamera->OnEndPostCameraMovement.Remove(this, &GameController::HandlePostEndGameCameraMovement);
  }
  if (gameUI) {
    gameUI->fastForwardActivated.Remove(this, &GameController::HandleFastForwardActivated);
    gameUI->fastForwardDeactivated.Remove(this, &GameController::HandleFastForwardDeactivated);
    gameUI->hintButtonPressed.Remove(this, &GameController::HandleHintButtonPressed);
    gameUI->menuButtonPressed.Remove(this, &GameController::HandleMenuButtonPressed);
  }
  if (endGameUI) endGameUI->ShowingStarIndex.Remove(this, &GameController::HandleEndGameShowingStarEvent);
}

// Both layouts' counters are written, whichever one is showing, so the choice made in Start never
// has to be repeated here.
void GameController::SetHintCounterTexts(int hints) {
  const std::string t = std::to_string(hints);
  SetText(hintText, t);
  SetText(hintTextIpad, t);
}

// The order matters: the save state's theme, pack and level are settled first, the board is built
// from them, and only then is the first state entered, because the choice depends on the hints the
// board set-up leaves behind.
void GameController::Start() {
  GameSaveState& save = GameSaveState::Instance();
  // The hint counter of the layout in use; the hint light and the GO sign start hidden.
  bool ipad = GlobalSettings::IsIpadAspect();
  if (hintTextIpad) hintTextIpad->gameObject().SetActive(ipad);
  Show(hintRibbonIpad, ipad);
  if (hintText) hintText->gameObject().SetActive(!ipad);
  Show(hintRibbon, !ipad);
  Show(hintButtonLightOn, false);
  Show(goObject, false);

  // Demo capture keeps the last level it showed.
  if (GlobalSettings::DemoCaptureMode) {
    engine::Prefs& prefs = Eng().prefs();
    // The stored level is read only on the first start with the flag unset. Later starts skip the
    // reading and just store the current level, so moving on to another level is not undone.
    if (!GlobalSettings::DemoCaptureModeLoadedLastLevel) {
      GlobalSettings::DemoCaptureModeLoadedLastLevel = true;
      save.CurrentGameTheme(static_cast<GameTheme>(prefs.GetInt("dmmmTheme", 1)));
      save.currentLevelPack(prefs.GetInt("dmmmPack", 1));
      save.currentGameLevel(prefs.GetInt("dmmmLevel", 1));
    }
    prefs.SetInt("dmmmTheme", static_cast<int>(save.CurrentGameTheme()));
    prefs.SetInt("dmmmPack", save.currentLevelPack());
    prefs.SetInt("dmmmLevel", save.currentGameLevel());
  }

  // The skid-mark pool, parked out of sight until a fast start lays the marks.
  if (skidParticleMaster) {
    skidParticleMaster->SetPosition({-9999.0f, -999.0f, -999.0f});
    for (int i = 0; i < SkidMarks::kPoolSize; ++i) {
      engine::GameObject& mark = scene().Instantiate(skidParticleMaster->gameObject());
      // shared_from_this joins the ownership the transform already has; building a new shared
      // pointer from its address would create a second owner and a double delete.
      skidParticleBuffer.push_back(std::static_pointer_cast<engine::Transform>(mark.transform().shared_from_this()));
    }
  }

  // A new level forgets the failed attempts of another; hint mode asked for from outside; the theme
  // and the frame pace. A test play of the editor's board leaves the player's progress and markers alone.
  const bool testPlay = GlobalSettings::LoadingFromLevelEditor;
  if (!testPlay)
    GlobalSettings::CheckAndClearDeathsOnSameLevel(save.CurrentGameTheme(), save.currentLevelPack(),
                                                   save.currentGameLevel());
  // This request works once: it is cleared as it is taken, so the next level does not start in
  // hint mode because of it. SetHintMode has to come before the GetHintMode tests further down.
  if (GlobalSettings::SetHintModeAndIgnoreTutorialDialog) {
    GlobalSettings::SetHintModeAndIgnoreTutorialDialog = false;
    ignoreTutorialDialogAndActivateHintMode = true;
    save.SetHintMode();
  }
  if (!testPlay) {
    save.SaveCurrentGameTheme();
    PackPreviewNavigation::FlagThemePlayed(save.CurrentGameTheme());
  }
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  Eng().time().targetFrameRate = 60;
  Eng().time().maximumDeltaTime = 0.1f;

  // Playing a theme makes its try-another-theme offer pointless.
  if (PackPreviewOffers* offers = testPlay ? nullptr : PackPreviewOffers::Installed()) {
    if (save.CurrentGameTheme() == GameTheme::Multi) offers->FlagHasTriggeredPreview(PackPreviewNavigationType::TryMultiball);
    if (save.CurrentGameTheme() == GameTheme::Temple) offers->FlagHasTriggeredPreview(PackPreviewNavigationType::TryPyramid);
  }

  // The board, in the theme's dress.
  Show(hintHand, false);
  if (darkOverlay) darkOverlay->HideOverlay();
  // Start tiles of an earlier board are dropped before SetupBoard runs, so none of them can linger
  // in the list.
  startTiles.clear();
  LoadThemeUI();
  SetupBoard();
  if (!levelData) return;  // no grid: the board set-up has already sent the player back

  // Hint mode replays the script at once; a level without one gives the hint back.
  if (save.GetHintMode() && !levelHints.empty()) {
    doNotFlashHintButton = true;
    SetGameState(GameState::HintPlay);
    levelPack = LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack());
    using A = AnalyticsManager;
    // The table is indexed by the theme's number, with an empty slot at 0 because themes count
    // from 1. The range check below keeps 0 and unknown themes from reaching a null or missing
    // entry; a new theme needs both an entry and a wider check.
    static const AnalyticsEvent* const events[] = {nullptr, &A::hintUsedClassic, &A::hintUsedCars, &A::hintUsedIce,
                                                   &A::hintUsedTemple, &A::hintUsedMulti};
    int t = static_cast<int>(save.CurrentGameTheme());
    if (t >= 1 && t <= 5)
      AnalyticsManager::LogEvent(events[t]->ForPack(save.currentLevelPack()),
                                 AnalyticsManager::EventParameters{{"level", save.currentGameLevel()}});
    // The script is already playing, so the camera is put at its end pose directly and the arrival
    // event is not raised for this start.
    if (mainCamera) mainCamera->InstaMoveToEnd();
  } else if (save.GetHintMode()) {
    doNotFlashHintButton = true;
    engine::LogLine("Hints not found for this level");
    if (gameUI) gameUI->DisableUI();
    SetGameState(GameState::Initialized);
    // The saturating add holds the count at the largest value instead of letting it wrap round to
    // a negative number. The texts are written afterwards so that they show the returned hint.
    save.SetCurrentHints(engine::SaturatingAdd(save.GetCurrentHints(), 1));
    SetHintCounterTexts(save.GetCurrentHints());
  } else {
    if (gameUI) gameUI->DisableUI();
    SetGameState(GameState::Initialized);
  }

  // The display fitted to the screen's shape.
  ApplyLayoutByAspect();
}

// Every asset is optional here: when a material or texture fails to load, the object keeps the
// look it already has.
void GameController::LoadThemeUI() {
  int theme = static_cast<int>(GameSaveState::Instance().CurrentGameTheme());
  int backgroundTheme = theme == 3 ? 2 : theme;  // Car and Ice share a background
  engine::Assets& assets = Eng().assets();
  if (inGameBackgroundImage)
    if (auto* r = inGameBackgroundImage->GetComponent<engine::MeshRenderer>())
      if (auto m = assets.LoadMaterial(FormatInts("Themes/{0}/GameBackground", {backgroundTheme})))
        r->SetSharedMaterial(m);
  // The frame's floor takes no shadows: on the empty slots they only showed as ragged edges.
  if (tileBox)
    for (auto* r : tileBox->gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->receiveShadows = false;
  // The normal theme stops here and keeps the atlas and tile box set in the scene. The background
  // and the shadow setting above apply to it too.
  if (theme == static_cast<int>(GameTheme::Normal)) return;
  if (auto atlas = assets.LoadTexture(FormatInts("Themes/{0}/IngameAtlas", {theme}))) {
    for (const auto* t : {&menuButton, &replayButton, &fastForwardButton, &hintButton, &levelPanelTransform,
                          &movesPanelTransform})
      if (*t)
        if (auto* r = (*t)->GetComponent<engine::MeshRenderer>()) r->material().mainTexture = atlas;
    for (const auto* o : {&starInactive1, &starInactive2, &starInactive3})
      if (*o)
        if (auto* r = (*o)->GetComponent<engine::MeshRenderer>()) r->material().mainTexture = atlas;
  }
  if (tileBoxRenderer)
    if (auto m = assets.LoadMaterial(FormatInts("Themes/{0}/TileBox", {theme}))) tileBoxRenderer->SetSharedMaterial(m);
}

// Call this once per scene start. Field of view and scales are multiplied in place, so a second
// call would compound them: a view of 50 degrees becomes 56 on a tall screen, and would become
// 62.72 the next time.
void GameController::ApplyLayoutByAspect() {
  engine::Camera* cam = mainCamera ? mainCamera->gameCamera.get() : nullptr;
  if (!cam) return;
  // Tall screens see a little more around the board, tablets a fixed wider view.
  if (GlobalSettings::IsIphoneXAspect())
    cam->fieldOfView *= 1.12f;
  else if (GlobalSettings::IsIpadAspect())
    cam->fieldOfView = 57.0f;

  // Everything on the display is placed from the view itself, so it stays whole on every shape.
  HudLayoutInput in;
  in.aspect = cam->aspect();
  in.fieldOfView = cam->fieldOfView;
  // The panel's own parent gives the depth of the display, with 10 as the fallback for a panel
  // without a parent. With no panel at all the input keeps its default.
  if (levelPanelTransform) in.hudDepth = levelPanelTransform->parent() ? levelPanelTransform->parent()->localPosition.z : 10.0f;
  in.bannerShown = !GlobalSettings::AdsDisabled();
  // An editor button that is present but switched off counts as absent, so the layout is not asked
  // to make room for it.
  in.editorButton = gameUI && gameUI->buttonLevelEditor && gameUI->buttonLevelEditor->gameObject().activeSelf();
  if (endGameUI) in.cardDepth = endGameUI->transform().localPosition.z;
  const HudLayout l = ComputeHudLayout(in);

  auto place = [](const engine::Ref<engine::Transform>& t, glm::vec2 at, float scale) {
    if (!t) return;
    // Only x and y come from the layout. The depth set in the scene is kept, so the drawing order
    // of the display does not change.
    t->localPosition = {at.x, at.y, t->localPosition.z};
    t->localScale *= scale;
  };
  auto placeObject = [&](const engine::Ref<engine::GameObject>& o, glm::vec2 at, float scale) {
    if (o) place(std::static_pointer_cast<engine::Transform>(o->transform().shared_from_this()), at, scale);
  };
  auto placeText = [&](const engine::Ref<engine::SdfText>& t, glm::vec2 at, float scale) {
    if (t) place(std::static_pointer_cast<engine::Transform>(t->transform().shared_from_this()), at, scale);
  };
  place(levelPanelTransform, l.levelPanel, l.hudScale);
  place(movesPanelTransform, l.movesPanel, l.hudScale);
  placeText(packTitleText, l.packTitle, l.hudScale);
  placeText(targetMovesText, l.targetText, l.hudScale);
  placeText(bestMovesText, l.bestText, l.hudScale);
  // Lit and unlit stars are paired by index and get the same spot and scale, so one can replace
  // the other without a visible jump.
  const engine::Ref<engine::GameObject>* lit[] = {&star1, &star2, &star3};
  const engine::Ref<engine::GameObject>* unlit[] = {&starInactive1, &starInactive2, &starInactive3};
  for (int i = 0; i < 3; ++i) {
    placeObject(*lit[i], l.stars[i], l.hudScale);
    placeObject(*unlit[i], l.stars[i], l.hudScale);
  }
  // The order of this list is the order of l.buttons; changing one without the other swaps buttons
  // on the screen.
  const engine::Ref<engine::Transform>* bar[] = {&menuButton, &replayButton, &fastForwardButton, &hintButton};
  for (int i = 0; i < 4; ++i) place(*bar[i], l.buttons[i], l.buttonScale);
  // in.editorButton is true only if gameUI and its button are both set, so neither needs another
  // check here.
  if (in.editorButton) place(gameUI->buttonLevelEditor, l.editorButton, l.buttonScale);

  // The background picture covers the whole view in every frame of both camera moves (the intro
  // starts low, tilted and far back), at every screen shape.
  if (inGameBackground && inGameBackgroundImage && mainCamera)
    if (auto* r = inGameBackgroundImage->GetComponent<engine::Renderer>()) {
      glm::vec3 lo, hi;
      r->WorldBounds(lo, hi);
      // 24 steps give 25 poses for each move, so 50 when all three reference poses are set.
      const std::vector<CameraPose> poses = mainCamera->PosesAlongMoves(24);
      // The footprint is taken at the middle depth of the picture's bounds: a picture reaching
      // from z 9 to 11 is measured at 10.
      ViewRect need = ViewFootprint(poses, cam->fieldOfView, cam->aspect(), 0.5f * (lo.z + hi.z));
      if (!need.empty) {
        // A margin for the steps between the sampled poses and the picture's own edge.
        const glm::vec2 pad = (need.hi - need.lo) * 0.03f;
        need.lo -= pad;
        need.hi += pad;
        const ViewRect have{glm::vec2(lo), glm::vec2(hi), false};
        // Scaling a transform moves its edges away from its own origin, not from the middle of the
        // picture, so the position of inGameBackground is passed along with the two rectangles.
        const float grow = CoverScale(glm::vec2(inGameBackground->position()), have, need);
        // Width and height grow by the same factor, which keeps the picture's proportions.
        inGameBackground->localScale.x *= grow;
        inGameBackground->localScale.y *= grow;
      }
    }

  auto shrink = [&](engine::Component* card) {
    // Cards are only scaled, not moved, and a card missing from the scene is skipped.
    if (card) card->transform().localScale *= l.cardScale;
  };
  shrink(endGameUI.get());
  shrink(endGamePackCompleteUI.get());
  shrink(pauseUI.get());
  shrink(gameDialog.get());
  shrink(shopUI.get());
  shrink(settingsUI.get());
  shrink(langaugeUI.get());
}

// Steps run in a fixed order: the demo hold, the animations that ignore the state, the back key,
// the pointer, then the current state. The back key can pause the game in this same call, and the
// steps after it then already see Paused.
void GameController::Update() {
  float dt = Eng().time().deltaTime;
  const engine::Input& in = Eng().input();
  // Demo capture holds the frame still for a moment after the run to the finish starts.
  if (GlobalSettings::DemoCaptureMode) {
    demoCaptureModeDelay -= dt;
    // Returning here skips the whole frame, input included. EnterAutoRollToFinish sets the delay
    // to 1.5 s, about 90 frames at 60 per second.
    if (demoCaptureModeDelay > 0.0f) return;
  }
  // The animations that run whatever the state: skid marks, the hint light, the GO sign.
  if (droppingBurnout) UpdateDropBurnout();
  FlashHintButton();
  if (goObjectAnimating) UpdateGoObject();

  // Back key: not before the intro camera has arrived, never in the end states, and not while
  // paused (a card sliding out after resume no longer owns the key, but the game is not running yet).
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::None &&
      currentGameState != GameState::Initialized && currentGameState != GameState::None &&
      currentGameState != GameState::Paused &&
      UIHelpers::AndroidBackButtonHit(false) && currentGameState != GameState::BallCrash &&
      currentGameState != GameState::Finish) {
    engine::LogLine(std::string("Android back button pausing game with game state:") + GameStateName(currentGameState));
    if (pauseUI) pauseUI->Initialise(true);
    PauseGame();
  }

  // A press on the board starts a drag in the play states; a held pointer may move a tile.
  if (in.GetMouseButtonDown()) {
    // In HintPlay a press starts no drag while the hand points at the hint button. Paused, the end
    // states and the automatic run take no drags at all.
    GameState s = currentGameState;
    if (s == GameState::PlayRollBallOnSolved || s == GameState::PlayRollBallCountDown ||
        s == GameState::PlayRollBall || (s == GameState::HintPlay && !handPointingAtHintButton))
      StartDrag();
  }
  // The release is handled before the held-pointer step, so dragging is already false when
  // DragMove is considered in that frame.
  if (in.GetMouseButtonUp()) dragging = false;
  if (in.GetMouseButton()) DragMove();

  // The state's own step.
  switch (currentGameState) {
    case GameState::None:
    case GameState::Initialized: break;
    case GameState::HintPlay:
      // While the hand sweeps during a hint the balls do not roll, so the shown move is finished
      // first. The other play states let the hand and the balls run side by side.
      if (isHandMoving) {
        UpdateHandSweep();
        break;
      }
      UpdateBallRoll();
      if (currentGameState != GameState::HintPlay) break;
      // A timer level with two or more balls does not take the shortcut to the fast run here; it
      // ends through the check below, once every ball is on a finish tile.
      if (AllBallsHaveClearRunToFinish() && (balls.size() < 2 || !IsTimerLevel())) {
        SetGameState(GameState::AutoRollToFinish);
        break;
      }
      {
        bool allOnFinish = true;
        // One missing ball, or one not yet on its finish tile, is enough to hold back the end of
        // the level.
        for (auto& b : balls) allOnFinish = allOnFinish && b && b->isOnFinishTile;
        if (allOnFinish) SetGameState(GameState::Finish);
      }
      break;
    case GameState::Paused:
      // Only the menus are stepped while paused; neither the balls nor the countdown advance until
      // UnPauseGame restores a play state.
      if (shopUI) shopUI->UpdateShop();
      if (settingsUI) settingsUI->UpdateSettingsUI();
      if (langaugeUI) langaugeUI->UpdateLangaugeUI();
      if (pauseUI) pauseUI->UpdatePause();
      break;
    case GameState::PlayRollBallOnSolved:
      if (isHandMoving) UpdateHandSweep();
      // The balls are not stepped in this state, so a clear path for all of them is the one thing
      // here that sets it going.
      if (AllBallsHaveClearRunToFinish()) SetGameState(GameState::AutoRollToFinish);
      break;
    case GameState::PlayRollBallCountDown:
      if (isHandMoving) UpdateHandSweep();
      // Both the countdown and a press on a start tile come before the test for a clear run, and
      // the test counts only if the countdown state is still the current one.
      UpdatePlayRollBallCountdown();
      CheckStartTileInput();
      if (currentGameState == GameState::PlayRollBallCountDown && AllBallsHaveClearRunToFinish())
        SetGameState(GameState::AutoRollToFinish);
      break;
    case GameState::PlayRollBall:
      if (isHandMoving) UpdateHandSweep();
      UpdateBallRoll();
      if (currentGameState == GameState::PlayRollBall && AllBallsHaveClearRunToFinish())
        SetGameState(GameState::AutoRollToFinish);
      break;
    case GameState::BallCrash:
    case GameState::Finish:
      // A crash and a finish share one end screen, which is told by the state which of the two it
      // is showing.
      if (endGameUI) endGameUI->UpdateEndGame(currentGameState);
      break;
    case GameState::AutoRollToFinish: {
      UpdateBallRoll();
      if (currentGameState != GameState::AutoRollToFinish) break;
      bool all = true;
      // This waits for isReachedFinish on each ball, whereas the hint case above is content with
      // isOnFinishTile.
      for (auto& b : balls) all = all && b && b->isReachedFinish;
      if (all) SetGameState(GameState::Finish);
      break;
    }
  }
}

// handSweep_ keeps the progress and returns a world position. The step is taken even when no hand
// object is set, so the sweep's timing does not depend on it.
void GameController::UpdateHandSweep() {
  const glm::vec3 at = handSweep_.Step(Eng().time().deltaTime);
  if (hintHand) hintHand->transform().SetPosition(at);
}

void GameController::SetGameState(GameState gameState) {
  // A drag never carries over into another state.
  dragging = false;
  // The entry work runs while currentGameState still holds the old state, which the Paused case
  // relies on. For the same reason entry code must not call SetGameState: the assignment below
  // would overwrite the state it chose.
  EnterState(gameState);
  currentGameState = gameState;
}

void GameController::EnterState(GameState s) {
  switch (s) {
    case GameState::HintPlay:
      // With no hints, or an index past the last one, HintPlay is entered without playing
      // anything.
      if (currentLevelHint >= 0 && currentLevelHint < static_cast<int>(levelHints.size()))
        PlayHint(levelHints[currentLevelHint]);
      break;
    // prevGameState is what UnPauseGame goes back to. When PlayRollBall is paused, it is recorded
    // here before currentGameState changes to Paused.
    case GameState::Paused: prevGameState = currentGameState; break;
    case GameState::PlayRollBallCountDown: PositionCountDownText(); break;
    case GameState::PlayRollBall:
      // Every entry starts the roll at normal speed, a resume from pause included, since
      // UnPauseGame comes back through SetGameState.
      StartRollingBall(GameSetting::RollSpeedNormal);
      HideCountDownText();
      break;
    case GameState::BallCrash: EnterBallCrash(); break;
    case GameState::AutoRollToFinish: EnterAutoRollToFinish(); break;
    case GameState::Finish: EnterFinish(); break;
    default: break;
  }
}

// The sounds, the skid marks and the demo delay belong to the moment the run begins. A resume
// therefore must not pass through here again, and UnPauseGame goes round it.
void GameController::EnterAutoRollToFinish() {
  // The start beep is played only if the countdown still had time left, that is, when a clear path
  // cut it short.
  if (countdown_.TimeLeft()) GlobalSettings::PlaySound(soundStartBeep.get());
  StartRollingBall(GameSetting::RollSpeedFast);
  if (gameUI) gameUI->DisableUI();
  GlobalSettings::PlaySound(soundFinishDing.get());
  if (level && level->GameTheme == GameTheme::Car) DropBurnout();
  HideCountDownText();
  if (GlobalSettings::DemoCaptureMode) demoCaptureModeDelay = 1.5f;
}

void GameController::PauseGame() {
  // A second pause has to be ignored: it would store Paused in prevGameState, and resuming would
  // then lead straight back to Paused.
  if (currentGameState == GameState::Paused) return;
  SetGameState(GameState::Paused);
  StopRollingBall();
}

void GameController::UnPauseGame() {
  // A resume that arrives when the game is not paused does nothing, so a stale prevGameState
  // cannot be entered by accident.
  if (currentGameState != GameState::Paused) return;
  if (prevGameState == GameState::AutoRollToFinish) {
    // The run to the finish goes on; its start (beep, ding, burnout) already happened.
    dragging = false;
    StartRollingBall(GameSetting::RollSpeedFast);
    currentGameState = GameState::AutoRollToFinish;
    return;
  }
  // Other states are entered anew, with their entry work: PlayRollBall starts the balls again and
  // HintPlay plays the current hint again.
  SetGameState(prevGameState);
}

void GameController::HandleMenuButtonPressed() {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  GlobalSettings::PlaySound(soundClick.get());
  if (pauseUI) pauseUI->Initialise(true);
}

void GameController::StartGoObjectAnim() {
  // The sign and its resting place are both needed; with either one missing nothing is shown and
  // no sound is queued.
  if (!goObject || !goObjectReferenceTransform) return;
  goObject->gameObject().SetActive(true);
  goSign_.Start(goObject->localScale);
  // The swoosh is delayed by half the travel time, so it sounds midway: a move of 0.4 s would play
  // it after 0.2 s.
  GlobalSettings::PlaySoundDelayed(soundSwoosh.get(), goTimeToMove * 0.5f);
  // The sign starts kOffstage units to the negative x side of its resting place, at the same
  // height and depth.
  goObject->SetPosition(goObjectReferenceTransform->position() - glm::vec3(GoSign::kOffstage, 0.0f, 0.0f));
}

void GameController::UpdateGoObject() {
  if (!goObject || !goObjectReferenceTransform) {
    // Stopping the animation here keeps it from running on without an object to move.
    goSign_.Stop();
    return;
  }
  // The resting place is read anew on each frame, so a reference that moves during the animation
  // takes the sign with it.
  const GoSign::Frame f = goSign_.Step(goObjectReferenceTransform->position(), Eng().time().deltaTime);
  // Position and scale are optional in a frame; one that is not given leaves the object's current
  // value alone.
  if (f.position) goObject->SetPosition(*f.position);
  if (f.scale) goObject->localScale = *f.scale;
  // Sounds follow the cues of the frame, which keeps them tied to the motion: a ding on arrival
  // and a second swoosh on leaving.
  if (f.cue == GoSign::Cue::Arrived) GlobalSettings::PlaySound(soundMenuDing.get());
  if (f.cue == GoSign::Cue::Leaving) GlobalSettings::PlaySound(soundSwoosh.get());
}

// Ties each field name to a member pointer. The strings are separate from the C++ names, so
// renaming a member does not change its key, and a changed key no longer matches data that uses
// the old one. This includes the spelling of "langaugeUI". Members filled at run time, such as
// skidParticleBuffer, are not registered.
void RegisterGameControllerComponent(engine::ComponentRegistry& r) {
  r.Register<GameController>("GameController")
      .Field("gameUI", &GameController::gameUI)
      .Field("shopUI", &GameController::shopUI)
      .Field("settingsUI", &GameController::settingsUI)
      .Field("langaugeUI", &GameController::langaugeUI)
      .Field("gameDialog", &GameController::gameDialog)
      .Field("adsManager", &GameController::adsManager)
      .Field("gamecenterManager", &GameController::gamecenterManager)
      .Field("pauseUI", &GameController::pauseUI)
      .Field("mainCamera", &GameController::mainCamera)
      .Field("countDownTextMaster", &GameController::countDownTextMaster)
      .Field("inGameBackground", &GameController::inGameBackground)
      .Field("inGameBackgroundImage", &GameController::inGameBackgroundImage)
      .Field("darkOverlay", &GameController::darkOverlay)
      .Field("endGameUI", &GameController::endGameUI)
      .Field("endGamePackCompleteUI", &GameController::endGamePackCompleteUI)
      .Field("endGameUIPositionReference", &GameController::endGameUIPositionReference)
      .Field("levelPanelTransform", &GameController::levelPanelTransform)
      .Field("movesPanelTransform", &GameController::movesPanelTransform)
      .Field("menuButton", &GameController::menuButton)
      .Field("replayButton", &GameController::replayButton)
      .Field("fastForwardButton", &GameController::fastForwardButton)
      .Field("hintButton", &GameController::hintButton)
      .Field("hintButtonLightOn", &GameController::hintButtonLightOn)
      .Field("ballTemplate", &GameController::ballTemplate)
      .Field("ballCarTemplate", &GameController::ballCarTemplate)
      .Field("ballCrashParticle", &GameController::ballCrashParticle)
      .Field("levelNumberText", &GameController::levelNumberText)
      .Field("packTitleText", &GameController::packTitleText)
      .Field("moveCounterText", &GameController::moveCounterText)
      .Field("targetMovesText", &GameController::targetMovesText)
      .Field("bestMovesText", &GameController::bestMovesText)
      .Field("star1", &GameController::star1)
      .Field("star2", &GameController::star2)
      .Field("star3", &GameController::star3)
      .Field("starInactive1", &GameController::starInactive1)
      .Field("starInactive2", &GameController::starInactive2)
      .Field("starInactive3", &GameController::starInactive3)
      .Field("tileBox", &GameController::tileBox)
      .Field("tileMaster", &GameController::tileMaster)
      .Field("tilesNormalTemplates", &GameController::tilesNormalTemplates)
      .Field("tileCarTemplates", &GameController::tileCarTemplates)
      .Field("tileIceTemplates", &GameController::tileIceTemplates)
      .Field("tileTempleTemplates", &GameController::tileTempleTemplates)
      .Field("tileMultiTemplates", &GameController::tileMultiTemplates)
      .Field("tileBoxRenderer", &GameController::tileBoxRenderer)
      .Field("hintText", &GameController::hintText)
      .Field("hintTextIpad", &GameController::hintTextIpad)
      .Field("hintRibbon", &GameController::hintRibbon)
      .Field("hintRibbonIpad", &GameController::hintRibbonIpad)
      .Field("hintHand", &GameController::hintHand)
      .Field("soundTileShift", &GameController::soundTileShift)
      .Field("soundCountdownBeep", &GameController::soundCountdownBeep)
      .Field("soundStartBeep", &GameController::soundStartBeep)
      .Field("soundStartCar", &GameController::soundStartCar)
      .Field("soundClick", &GameController::soundClick)
      .Field("soundGoalsComplete", &GameController::soundGoalsComplete)
      .Field("soundBallCrash", &GameController::soundBallCrash)
      .Field("soundCarCrash", &GameController::soundCarCrash)
      .Field("soundLaserSound", &GameController::soundLaserSound)
      .Field("soundMechanicalSwitch", &GameController::soundMechanicalSwitch)
      .Field("tileSlidingSound", &GameController::tileSlidingSound)
      .Field("soundFinishDing", &GameController::soundFinishDing)
      .Field("soundSwoosh", &GameController::soundSwoosh)
      .Field("soundMenuDing", &GameController::soundMenuDing)
      .Field("soundTireScreech", &GameController::soundTireScreech)
      .Field("goObject", &GameController::goObject)
      .Field("goObjectReferenceTransform", &GameController::goObjectReferenceTransform)
      .Field("skidParticleMaster", &GameController::skidParticleMaster);
}
