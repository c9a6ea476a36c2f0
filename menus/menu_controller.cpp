// The menu controller's start step, per-frame step and input routing.
#include "menus/menu_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "menus/level_pack_purchase_ui.h"
#include "menus/level_select_menu.h"
#include "menus/menu_dialogs.h"
#include "menus/menu_turntable.h"
#include "platform/achievements/achievements_list.h"
#include "platform/ads/ads_manager.h"
#include "platform/device/android_device_performance.h"
#include "play/button_tint.h"
#include "play/ui_helpers.h"

namespace {

// There is no separate right vector: subtracting a multiple of kLeft moves a transform towards
// positive x.
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

engine::Engine& Eng() { return engine::Engine::Get(); }
float Dt() { return Eng().time().deltaTime; }

template <class I>
I* FindInScene(const engine::Scene& scene) {
  for (const auto& o : scene.objects())
    for (const auto& c : o->components())
      if (I* i = dynamic_cast<I*>(c.get())) return i;
  return nullptr;
}

}  // namespace

void MenuController::FindPlugIns() {
  dialogs_ = FindInScene<MenuDialogs>(scene());
  if (!dialogs_) dialogs_ = &NullMenuDialogs();
  row_ = FindInScene<MenuButtonRow>(scene());
  if (!row_) row_ = &NullMenuButtonRow();
}

void MenuController::Click() { GlobalSettings::PlaySound(soundClick.get()); }

void MenuController::ClickWithPulse() {
  GlobalSettings::TriggerHapticVibrate(HapticFeedbackType::ImpactLight);
  Click();
}

glm::vec3 MenuController::Pointer() const {
  const glm::vec2 p = Eng().input().mousePosition();
  return {p.x, p.y, 0.0f};
}

// The divisor that turns drag distances in pixels into fractions of the width, so swipes feel the
// same at any resolution. Without a main camera it uses the full screen width.
float MenuController::PixelWidth() const {
  const engine::Camera* cam = mainCamera.get();
  return static_cast<float>(cam ? cam->pixelWidth() : Eng().screenWidth());
}

void MenuController::Start() {
  FindPlugIns();
  // The row's set-up comes first: it owns the first-run flag the gift button reads.
  row_->StartSetUp(*this);
  CheckAndroidFrameRates();
  AdsManager::HideBannerAd();
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  GlobalSettings::ResumeMusic(menuMusic.get());

  // The position authored in the scene is the resting place, so it must be read before the panel
  // is moved to its start 5 units below.
  if (engine::Transform* panel = ThemeSelectPanel.get()) {
    ThemeSelectionActivePos = panel->position();
    ThemeSelectionInActivePos = ThemeSelectionActivePos - 5.0f * kUp;
    ThemeSelectionInActiveHigherPos = ThemeSelectionActivePos + 10.0f * kUp;
    panel->SetPosition(ThemeSelectionInActivePos);
  }
  // Both panels share one resting place, so they cannot both be in at once. This copies the value
  // read above and therefore has to follow it.
  LevelSelectActivePos = ThemeSelectionActivePos;
  LevelSelectInactivePos = LevelSelectActivePos - 10.0f * kUp;
  if (engine::Transform* panel = LevelSelectPanel.get()) panel->SetPosition(LevelSelectInactivePos);
  if (engine::Transform* a = ThemeLeftArrow.get()) {
    activeLeftArrowPos = a->position();
    inactiveLeftArrowPos = activeLeftArrowPos + 2.0f * kLeft;
    a->SetPosition(inactiveLeftArrowPos);
  }
  if (engine::Transform* a = ThemeRightArrow.get()) {
    activeRightArrowPos = a->position();
    // Mirrors the left arrow: an arrow resting at x = 3 starts at x = 5, because subtracting kLeft
    // adds to x.
    inactiveRightArrowPos = activeRightArrowPos - 2.0f * kLeft;
    a->SetPosition(inactiveRightArrowPos);
  }
  // Unlike the panels and arrows, the play button only has its two positions recorded here; it is
  // not moved.
  if (engine::Transform* p = playButton.get()) {
    playButtonActivePos = p->position();
    playButtonInactivePos = playButtonActivePos + 5.0f * kLeft;
  }
  movingThemeSelect = movingThemeSelectIn = true;
  movingSplashSelect = true;
  movingSplashSelectIn = false;
  curMoveMenuTime = moveMenuTime;
  curMenu = MenuState::ThemeSelect;

  GameSaveState& save = GameSaveState::Instance();
  if (MenuTurntable* t = menuTurntable.get()) {
    t->Init();
    t->MoveToSpecificBoard(save.CurrentGameTheme(), false);
  }
  // Has to follow the theme select defaults above, or they would overwrite the state left by a
  // switch to level select. The turntable is already on the saved theme by then.
  ApplyReturnRouting();
  LayOutTitles();
}

void MenuController::CheckAndroidFrameRates() {
  // A reference set in the scene wins over the search. The two-argument shared_ptr shares
  // ownership with the found component while pointing at its derived type, so no second owner
  // count is created for the same object.
  if (!androidDevicePerformance)
    if (AndroidDevicePerformance* found = scene().FindObjectOfType<AndroidDevicePerformance>())
      androidDevicePerformance = std::shared_ptr<AndroidDevicePerformance>(found->shared_from_this(), found);
  AndroidDevicePerformance* probe = androidDevicePerformance.get();
  if (probe && AndroidDevicePerformance::MenuSceneAverageFPS() <= 0.0f) probe->RunMenuSceneFPSCheck();
}

// Preview beats packs, and packs beat levels. With both return flags raised, the player lands on
// the pack list. The navigate flags set here are only requests: UpdateLevelSelect carries them out
// on a later frame, once it finds no button press.
void MenuController::ApplyReturnRouting() {
  GameSaveState& save = GameSaveState::Instance();
  // Every flag is read (and so cleared) whichever one wins: a flag left raised would send a
  // later visit, started from anywhere, to a place the player never asked for.
  const bool preview = GlobalSettings::PreviewMode;
  GlobalSettings::PreviewMode = false;
  const bool toPacks = save.CheckAndClearReturnToLevelPackSelect();
  const bool toLevels = save.CheckAndClearReturnToLevelSelect();
  if (preview) {
    navigateToPreviousPackLevels = false;
    navigateToPreviousPackPurchase = true;
  } else if (toPacks) {
    navigateToPreviousPackLevels = false;
  } else if (toLevels) {
    navigateToPreviousPackLevels = true;
  } else {
    // With no flag raised, the visit stays on theme select as Start set it up.
    return;
  }
  SwitchToLevelSelect(save.CurrentGameTheme());
}

// The changes are relative to the scene's layout, so this may run only once per scene load: a
// second pass would scale the title to 0.88 * 0.88, about 0.77. Other aspect ratios keep the
// authored layout.
void MenuController::LayOutTitles() {
  if (GlobalSettings::IsIphoneXAspect()) {
    if (engine::Transform* t = titleTransform.get()) {
      t->Translate(-0.3f * kUp);
      t->localScale.x *= 0.88f;
      t->localScale.y *= 0.88f;
    }
    if (engine::Transform* t = titleNumber2Transform.get()) t->localPosition += glm::vec3(-0.04f, -0.03f, 0.0f);
    if (engine::Transform* b = LevelBack.get()) b->Translate(-0.4f * kLeft);
  } else if (GlobalSettings::IsIpadAspect()) {
    if (engine::Transform* b = LevelBack.get()) b->Translate(0.6f * kLeft);
  }
}

void MenuController::Update() {
  engine::Engine& e = Eng();
  const float dt = Dt();
  if (e.listenerPaused) e.listenerPaused = false;
  if (e.listenerVolume < 1.0f) e.listenerVolume = 1.0f;
  // The timer begins at 2 with a delay of 3, so the first repeat comes about one second after the
  // menu opens and later ones about every three seconds.
  hideAdsTimer += dt;
  if (hideAdsTimer > hideAdsDelay) {
    hideAdsTimer = 0.0f;
    AdsManager::HideBannerAd();
  }
  if (GlobalSettings::MenuTurnTableIgnoreSwipeCounter > 0.0f) GlobalSettings::MenuTurnTableIgnoreSwipeCounter -= dt;
  // Ends the short grey flash that LevelSelectBack starts on the back button.
  if (levelBackButtonGreyedOut) {
    levelBackButtonGreyedOutTimer += dt;
    if (levelBackButtonGreyedOutTimer > levelBackButtonGreyedOutDelay) {
      levelBackButtonGreyedOutTimer = 0.0f;
      TintButton(LevelBack.get(), {1.0f, 1.0f, 1.0f, 0.8f});
      levelBackButtonGreyedOut = false;
    }
  }
  row_->UpdateGift();
  // The achievements list covers theme select: the boards beside it would show at its edges.
  if (MenuTurntable* table = menuTurntable.get(); table && table->isBoardActive)
    table->ShowBoards(!AchievementsList::Showing());
  // A back key that just closed a dialog (the rate prompt included) must not also quit, nor one
  // that leaves the achievements list.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::None && !showingSubMenu &&
      closedDialogFrame_ != e.time().frameCount && !AchievementsList::Showing() &&
      UIHelpers::AndroidBackButtonHit(false)) {
    ClickWithPulse();
    e.Quit();
    return;
  }
  // A step sets frameEnded to drop the rest of the frame: press handling, panel movement and the
  // sign-out poll are then all skipped.
  bool frameEnded = false;
  if (curMenu == MenuState::LevelSelect)
    UpdateLevelSelect(frameEnded);
  else if (curMenu == MenuState::ThemeSelect)
    UpdateThemeSelect(frameEnded);
  if (frameEnded) return;
  PressOrBack(frameEnded);
  if (frameEnded) return;
  UpdateUIMovement();
  row_->SignOutCheck();
}

void MenuController::UpdateLevelSelect(bool& frameEnded) {
  LevelSelectMenu* lists = levelSelectMenu.get();
  LevelPackPurchaseUI* locked = levelPackPurchaseUI.get();
  if (!lists) return;
  GameSaveState& save = GameSaveState::Instance();
  // Checked before any list button, so a tap on the key icon cannot also choose a pack or level.
  // One of two flags records which list was hidden.
  if (lists->CheckKeyIconClicked()) {
    if (lists->showingLevels) {
      lists->HideLevelButtons();
      showingKeysFromLevelSelectClick = true;
    } else {
      lists->HidePackButtons(true);
      showingKeysFromPackSelectClick = true;
    }
    ClickWithPulse();
    ShowKeysShop(save.CurrentGameTheme(), save.currentLevelPack(), true);
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuKeyShop;
    for (const auto* bar : {&scrollBarTop, &scrollBarBottom})
      if (engine::GameObject* o = bar->get()) o->SetActive(false);
    frameEnded = true;
    return;
  }
  if (locked) locked->UpdateShop();
  dialogs_->UpdateKeyShop();
  // The shop updates just above can call back into the menu, so the state is tested again before
  // the lists take input.
  if (curMenu != MenuState::LevelSelect || Eng().sceneLoadPending()) return;
  lists->UpdateDragging();
  int index = -1;
  // Without a press, a request left by ApplyReturnRouting is carried out and its flag cleared, so
  // it happens once. A press on the same frame goes first and leaves the request waiting.
  if (!lists->CheckButtonPresses(index)) {
    if (navigateToPreviousPackLevels) {
      navigateToPreviousPackLevels = false;
      lists->InitialiseLevelButtons(save.CurrentGameTheme(), save.currentLevelPack());
      lists->ShowLevelButtons();
    } else if (navigateToPreviousPackPurchase) {
      // Read and cleared together so the hint hand is passed on for one opening of the dialog
      // only.
      const bool hand = GlobalSettings::ShowHintHandUnlockPackDialog;
      GlobalSettings::ShowHintHandUnlockPackDialog = false;
      navigateToPreviousPackPurchase = false;
      if (locked)
        locked->Initialise(LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), save.currentLevelPack()),
                           true, hand);
      lists->HidePackButtons(false);
    }
    return;
  }
  if (lists->showingLevels) {
    // Locked levels ignore the tap silently, except in the two demo modes.
    if (lists->LevelIsLocked(index) && !GlobalSettings::DemoMode && !GlobalSettings::DemoCaptureMode) return;
    Click();
    // Buttons count from 0 and saved levels from 1: button 4 stores level 5. It is stored before
    // the scene change is requested.
    save.currentGameLevel(index + 1);
    GlobalSettings::lastMusicPlayPosition = 0;
    if (GlobalSettings::DemoCaptureMode)
      Eng().LoadScene("SceneGameForCapture");
    else
      GlobalSettings::RedirectToScene("SceneGame", true);
    return;
  }
  LevelPack* pack = LevelPackManager::Instance().GetLevelPack(save.CurrentGameTheme(), index + 1);
  // Stored even when the pack turns out to be locked, because the key icon later opens the key
  // shop for the saved current pack.
  save.currentLevelPack(index + 1);
  if (pack && pack->IsLocked()) {
    if (locked) locked->Initialise(pack, true, false);
    ClickWithPulse();
    lists->HidePackButtons(true);
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuPackLockedDialog;
    return;
  }
  ClickWithPulse();
  lists->InitialiseLevelButtons(save.CurrentGameTheme(), index + 1);
  lists->ShowLevelButtons();
  lists->HidePackButtons(false);
}

void MenuController::UpdateThemeSelect(bool& frameEnded) {
  dialogs_->UpdateThemeSelectDialogs();
  // While the timer runs, board taps and presses are ignored, though the dialogs above still get
  // their update.
  if (clickPreventionTimer > 0.0f) {
    clickPreventionTimer -= Dt();
    frameEnded = true;
    return;
  }
  BoardTap();
}

// Treats a release as a tap when the pointer moved sideways less than 2% of the screen width since
// origDragPos: on a 1080 pixel wide screen, under 21.6 pixels. It runs before PressOrBack, so it
// sees the drag origin before DragRelease ends the drag.
void MenuController::BoardTap() {
  engine::Input& in = Eng().input();
  MenuTurntable* table = menuTurntable.get();
  const engine::Camera* cam = themeSelectCamera.get();
  if (!in.GetMouseButtonUp(0) || !table || !cam) return;
  if (std::abs(in.mousePosition().x - origDragPos.x) / static_cast<float>(Eng().screenWidth()) >= 0.02f) return;
  for (int i = 0; i < 5 && i < table->BoardCount(); ++i) {
    MenuBoardTheme* board = table->GetGameThemeBoard(i);
    if (!board || !UIHelpers::CheckInputHit(cam, &board->transform())) continue;
    // A tap on a board during the panel move is swallowed rather than queued.
    if (movingThemeSelect) return;
    // A side board becomes the current one first, so the pack list, its presses and the
    // turntable all speak of the same theme.
    if (i != table->curBoardIndex) {
      table->MoveToSpecificBoard(board->gameTheme, false);
      table->SetCurrentBoard(board->gameTheme, false);
    }
    SwitchToLevelSelect(board->gameTheme);
    ClickWithPulse();
    return;
  }
}

// A new press takes precedence over the back key. Frames with neither feed the drag instead, so
// the frame that starts a drag only records its origin.
void MenuController::PressOrBack(bool& frameEnded) {
  engine::Input& in = Eng().input();
  const bool press = in.GetMouseButtonDown(0) && !isDragging;
  // The key press that closed a dialog this frame must not also step back through the lists.
  const bool keyClosedDialog = closedDialogFrame_ == Eng().time().frameCount;
  const bool back = !press && !keyClosedDialog &&
                    UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::MenuPackAndLevelSelect &&
                    UIHelpers::AndroidBackButtonHit(true);
  if (!press && !back) {
    DragFollow();
    DragRelease();
    return;
  }
  if (curMenu == MenuState::LevelSelect) {
    const bool backKey = back && UIHelpers::AndroidBackButtonHit(false);
    if (backKey || (press && UIHelpers::CheckInputHit(mainCamera.get(), LevelBack.get()))) LevelSelectBack(frameEnded);
    return;
  }
  if (curMenu == MenuState::ThemeSelect && press) ThemeSelectPress();
}

void MenuController::LevelSelectBack(bool& frameEnded) {
  LevelSelectMenu* lists = levelSelectMenu.get();
  // While the purchase dialog is open, back does not touch the lists behind it.
  if (const LevelPackPurchaseUI* locked = levelPackPurchaseUI.get(); locked && locked->IsDialogVisible()) {
    frameEnded = true;
    return;
  }
  if (!lists) return;
  // A false result keeps the menu in level select and just flashes the button grey; true leaves
  // for theme select and starts both panels moving.
  if (!lists->BackButton()) {
    TintButton(LevelBack.get(), {0.7f, 0.7f, 0.7f, 0.7f});
    levelBackButtonGreyedOut = true;
    levelBackButtonGreyedOutTimer = 0.0f;
  } else {
    movingThemeSelect = movingThemeSelectIn = true;
    movingLevelSelect = true;
    movingLevelSelectIn = false;
    curMoveMenuTime = moveMenuTime;
    curMenu = MenuState::ThemeSelect;
    for (const auto* t : {&titleTransform, &titleNumber2Transform})
      if (engine::Transform* o = t->get()) o->gameObject().SetActive(true);
    if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::MenuPackAndLevelSelect)
      UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
    row_->RefreshGift();
  }
  ClickWithPulse();
}

// The order of the tests decides overlaps: arrows, then the shop button, then the small play
// button, then the other row buttons. The row is hit-tested once, but its result is used on both
// sides of the play button. A press that hits none of them begins a drag.
void MenuController::ThemeSelectPress() {
  const engine::Camera* cam = mainCamera.get();
  MenuTurntable* table = menuTurntable.get();
  if (UIHelpers::CheckInputHit(cam, ThemeLeftArrow.get())) {
    if (table) table->MoveToNextBoard(true, 1.0f);
    return;
  }
  if (UIHelpers::CheckInputHit(cam, ThemeRightArrow.get())) {
    if (table) table->MoveToNextBoard(false, 1.0f);
    return;
  }
  const MenuRowButton row = cam ? row_->Hit(*cam) : MenuRowButton::None;
  if (row == MenuRowButton::Shop) {
    OpenSubMenu(SubMenu::HintShop);
    return;
  }
  if (UIHelpers::CheckInputHit(cam, playButtonSmaller.get())) {
    SwitchToLevelSelect(GameSaveState::Instance().CurrentGameTheme());
    ClickWithPulse();
    return;
  }
  switch (row) {
    case MenuRowButton::Settings: OpenSubMenu(SubMenu::Settings); return;
    case MenuRowButton::Achievements:
      ClickWithPulse();
      row_->ShowAchievements();
      return;
    case MenuRowButton::Ratings: OpenSubMenu(SubMenu::RatePrompt); return;
    case MenuRowButton::Gift:
      ClickWithPulse();
      // Keeps the music's place across the scene change, whereas starting a level resets it to
      // zero.
      if (const engine::AudioSource* music = menuMusic.get()) GlobalSettings::lastMusicPlayPosition = music->timeSamples();
      Eng().LoadScene("SceneMysteryBox");
      return;
    default: break;
  }
  isDragging = true;
  origDragPos = Pointer();
  lastDragPos = origDragPos;
}

// Turns the board along with the finger. On a 1000 pixel wide view, a drag from x = 800 to 550
// gives r = 0.25; divided by maxDragRatio 0.5, that is half a step, in the right arrow's
// direction. Movement up to 10% of the width turns nothing.
void MenuController::DragFollow() {
  engine::Input& in = Eng().input();
  MenuTurntable* table = menuTurntable.get();
  if (!in.GetMouseButton(0) || !isDragging || curMenu != MenuState::ThemeSelect || showingSubMenu || !table) return;
  const glm::vec3 p = Pointer();
  const glm::vec3 d = origDragPos - p;
  lastDragPos = p;
  const float r = d.x / PixelWidth();
  if (std::abs(r) <= 0.1f) return;
  const float a = std::clamp(std::abs(r) / maxDragRatio, 0.0f, 1.0f);
  table->MoveToNextBoard(r < 0.0f, a);
  // After a full step the origin moves to the finger, so one long drag can pass several boards,
  // each measured afresh.
  if (a >= 1.0f) origDragPos = p;
}

// Completes the step when the remaining drag exceeds 1% of the width (0.5 * 0.02), or 10 pixels of
// 1000. A running ignore counter suppresses only that step; the boards are still reset and the
// drag still ends.
void MenuController::DragRelease() {
  engine::Input& in = Eng().input();
  MenuTurntable* table = menuTurntable.get();
  if (!in.GetMouseButtonUp(0) || !isDragging || curMenu != MenuState::ThemeSelect || showingSubMenu || !table) return;
  const float r = (origDragPos - lastDragPos).x / PixelWidth();
  if (r != 0.0f && std::abs(r) > maxDragRatio * 0.02f && GlobalSettings::MenuTurnTableIgnoreSwipeCounter <= 0.0f)
    table->MoveToNextBoard(r < 0.0f, 1.0f);
  table->ResetBoards();
  isDragging = false;
}
