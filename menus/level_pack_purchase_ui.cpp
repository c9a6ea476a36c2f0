// The locked-pack dialog: its slide, the unlock sequence and its three buttons.
#include "menus/level_pack_purchase_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack.h"
#include "levels/level_pack_manager.h"
#include "levels/text_format.h"
#include "localisation/display_forms.h"
#include "localisation/game_language.h"
#include "menus/level_select_menu.h"
#include "menus/menu_controller.h"
#include "menus/padlock_sheet.h"
#include "platform/analytics/analytics_manager.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/popup_slide.h"
#include "play/ui_helpers.h"

namespace {

// Limits only the displayed number: with 12000 keys the counter shows 9999 while the balance stays
// 12000.
constexpr int kMaxShownKeys = 9999;

float Dt() { return engine::Engine::Get().time().deltaTime; }

}  // namespace

// Prepares what the unlock sequence reuses: a pool of hidden keys, one timer per key, an own
// padlock material and the padlock's rest rotation.
void LevelPackPurchaseUI::Start() {
  particleKeys.clear();
  // Sized even when there is no key template, so the countdown and the counter still run without
  // visible keys.
  keyTimers.assign(particleNum, 0.0f);
  if (const engine::GameObject* tmpl = particleKeyTemplate.get())
    for (int i = 0; i < particleNum; ++i) {
      engine::GameObject& key = scene().Instantiate(*tmpl, &transform());
      key.SetActive(false);
      particleKeys.push_back(key.ref());
    }
  // The frame is chosen by shifting the texture offset, so the dialog needs its own copy;
  // otherwise every user of the shared material would shift too.
  if (padlockMaterial) padlockMaterial = padlockMaterial->Copy();
  if (engine::Renderer* r = packLockIcon.get()) {
    if (padlockMaterial) r->SetSharedMaterial(padlockMaterial);
    padlockRotation = r->transform().rotation();
  }
  // The flag guards the key counter's placement. The dialog is moved to its on-screen position for
  // a moment, the counter is set against the camera's top left corner, and the dialog goes back. A
  // counter parented to the dialog then sits in that corner once the dialog has slid in.
  if (!placedCloseButton) {
    placedCloseButton = true;
    engine::Transform& self = transform();
    const glm::vec3 was = self.position();
    if (const engine::Transform* anchor = activePosReference.get()) self.SetPosition(anchor->position());
    if (engine::Transform* counter = currentKeyObject.get())
      if (const engine::Camera* cam = engine::Camera::main())
        UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.925f, 0.25f, *counter, *cam);
    self.SetPosition(was);
  }
}

void LevelPackPurchaseUI::ShowPadlockFrame(int frame) {
  if (padlockMaterial) padlockMaterial->SetTextureOffset("_MainTex", PadlockFrameOffset(frame));
}

void LevelPackPurchaseUI::SetKeyCount(int keys) {
  if (engine::SdfText* t = currentKeyNumText.get()) t->text = FormatInts("{0}", {std::min(keys, kMaxShownKeys)});
}

void LevelPackPurchaseUI::ShowScrollBars(bool on) {
  for (const auto* bar : {&scrollBarTop, &scrollBarBottom})
    if (engine::GameObject* o = bar->get()) o->SetActive(on);
}

void LevelPackPurchaseUI::LogPackEvent(const AnalyticsEvent& event) const {
  if (!levelPack) return;
  // The id packs both numbers into one: theme 2, pack 3 gives 2 * 10000 + 3 * 100 = 20300.
  const int theme = static_cast<int>(levelPack->GameTheme), pack = levelPack->PackNumber;
  AnalyticsManager::LogEvent(event, AnalyticsManager::EventParameters{
                                       {"themePackID", theme * 10000 + pack * 100}, {"theme", theme}, {"pack", pack}});
}

// Fills the dialog for a pack and starts the slide in; UpdateShop does the movement and takes
// presses only once it has ended. The pack pointer is kept, not owned, and may be null, in which
// case the cost is blank and no event is logged.
void LevelPackPurchaseUI::Initialise(LevelPack* pack, bool showOverlay, bool showHintHand) {
  levelPack = pack;
  showingHintHand = showHintHand;
  if (showHintHand) {
    if (engine::GameObject* h = hintHand.get()) h->SetActive(true);
    curHandMoveTime = handMoveTime;
  }
  // An earlier unlock leaves the padlock on its last frame, so frame and clock go back to the
  // start for the next pack.
  ShowPadlockFrame(0);
  padlockAnimTime = 0.0f;
  padlockFrameIndex = 0;
  if (pack) SetPackState(pack->GameTheme, pack->PackNumber);
  if (engine::TextMesh* t = buyPackKeyCostText.get()) t->text = pack ? FormatInts("{0}", {pack->KeysToUnlock}) : "";
  // Unlocking and previewing leave their button in the pressed colour; this takes it back.
  TintButton(previewPackButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  TintButton(buyPackButton.get(), GlobalSettings::PopupButtonColor.ToVec4());
  curTimeToMove = timeToMove;
  isOnScreen = true;
  isMoving = true;
  // Reopened as the key shop leaves, it stands in front of the shop while that slides away.
  engine::Engine::Get().overlays().Open(gameObject());
  SetKeyCount(GameSaveState::Instance().GetCurrentKeys());
  if (showOverlay)
    if (DarkOverlay* o = darkOverlay.get()) o->ShowOverlay();
  if (MenuController* m = menuController.get()) m->ShowLevelBackButton(false);
  LogPackEvent(AnalyticsManager::lockedPackPopup);
  ShowScrollBars(false);
}

// Looks the pack up again by theme and number. When there is none, the texts and picture of the
// previous pack stay.
void LevelPackPurchaseUI::SetPackState(GameTheme theme, int packNumber) {
  const LevelPack* pack = LevelPackManager::Instance().GetLevelPack(theme, packNumber);
  if (!pack) return;
  const std::string title = GameLanguage::LocalizedText(pack->PackTitle);
  if (engine::SdfText* t = packTitleText.get()) t->text = title;
  if (engine::SdfText* t = packTitleTextShadow.get()) t->text = title;
  if (engine::SdfText* t = packDescriptionText.get()) t->text = LocalizedCapitals(pack->PackDescription);
  // Copied before the texture is changed, so a material shared with other objects, such as the one
  // set in the scene, keeps its own picture.
  packFlavorMaterial = packFlavorMaterial ? packFlavorMaterial->Copy() : std::make_shared<engine::Material>();
  // Theme 2, pack 3 loads "Themes/2/3".
  packFlavorMaterial->mainTexture =
      engine::Engine::Get().assets().LoadTexture(FormatInts("Themes/{0}/{1}", {static_cast<int>(theme), packNumber}));
  if (engine::Renderer* r = packFlavorRenderer.get()) r->SetSharedMaterial(packFlavorMaterial);
}

// Pays and unlocks at once; the flying keys and the opening padlock only show what is already
// stored. The balance is not checked here, so callers must first make sure that it covers the
// cost.
void LevelPackPurchaseUI::UnlockPackWithKeys() {
  if (!levelPack) return;
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuPackAndLevelSelect;
  TintButton(buyPackButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
  GameSaveState& save = GameSaveState::Instance();
  // The balance before paying. The counter runs down from it as the keys land, while the store
  // already holds the lower number.
  keysAtStart = save.GetCurrentKeys();
  levelPack->IsLocked(false);
  // The key write flushes the store, so the open pack and the paid keys reach the disk together.
  save.SetCurrentKeys(keysAtStart - levelPack->KeysToUnlock);
  GlobalSettings::PlaySound(dingSound.get());
  // At most 20 keys fly, whatever the pack costs. With a cost of zero none fly, and the next
  // UpdateShop goes straight on to the padlock.
  const int n = std::clamp(levelPack->KeysToUnlock, 0, particleNum);
  // Each timer holds a wait plus one flight of keyTime. At 0.35 s the first three get 0.35, 0.4375
  // and 0.525, so the keys leave 0.0875 s apart and the twentieth lands after about 2.01 s.
  for (int i = 0; i < n && i < static_cast<int>(keyTimers.size()); ++i)
    keyTimers[static_cast<std::size_t>(i)] = keyTime + static_cast<float>(i) * keyTime * 0.25f;
  // Both are set together: the first covers the flights, the second stays on until the padlock has
  // opened, and together they block input for the whole sequence.
  isPlayingUnlockAnim = true;
  isPlayingUnlockKeyPad = true;
  LogPackEvent(AnalyticsManager::packUnlockedWithKeys);
}

void LevelPackPurchaseUI::HideHintHand() {
  if (!showingHintHand) return;
  showingHintHand = false;
  if (engine::GameObject* h = hintHand.get()) h->SetActive(false);
}

// Starts the slide out; the object stays visible until UpdateShop finishes the movement. With
// doNotShowPackButtons the pack list and the back button are left as they are.
void LevelPackPurchaseUI::HideMenu(bool doNotShowPackButtons, bool showHorizScrollBars) {
  HideHintHand();
  if (showHorizScrollBars) ShowScrollBars(true);
  // Changed only while this dialog is the current one, so a key shop that has already taken over
  // keeps its state.
  if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::MenuPackLockedDialog)
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuPackAndLevelSelect;
  LevelSelectMenu* lists = levelSelectMenu.get();
  if (!doNotShowPackButtons && lists && levelPack) {
    lists->InitialisePackButtons(levelPack->GameTheme);
    lists->ShowPackButtons();
    if (MenuController* m = menuController.get()) m->ShowLevelBackButton(true);
  }
  curTimeToMove = timeToMove;
  isOnScreen = false;
  isMoving = true;
  engine::Engine::Get().overlays().Release(gameObject());
  if (lists) lists->StartInputCooldown();
}

void LevelPackPurchaseUI::Close() {
  GlobalSettings::PlaySound(buttonSound.get());
  GlobalSettings::PlaySound(dingSound.get());
  if (DarkOverlay* o = darkOverlay.get()) o->HideOverlay();
  HideMenu(false, true);
}

// Advances one frame in a fixed order: hint hand, flying keys, padlock opening, padlock wobble,
// slide, then input. The animations come first because the slide and the unlock sequence both
// return before any press is read.
void LevelPackPurchaseUI::UpdateShop() {
  const float dt = Dt();
  if (showingHintHand) {
    const float old = curHandMoveTime;
    curHandMoveTime -= dt;
    if (curHandMoveTime <= 0.0f) curHandMoveTime = handMoveTime;
    // Uses the time before this frame's step, so the hand starts each sweep exactly at
    // hintHandFrom. The squared ratio makes it slow down towards the end: with half the time left
    // it has covered 1 - 0.25 = 0.75 of the way.
    const float r = old / handMoveTime;
    if (engine::GameObject* h = hintHand.get()) h->transform().localPosition = LerpClamped(hintHandFrom, hintHandTo, 1.0f - r * r);
  }
  bool keysFlying = false;
  if (isPlayingUnlockAnim) {
    // Read again each frame, so the flights follow the dialog if it moves. Without a start or
    // target object the dialog's own position is used.
    const glm::vec3 from = keyAnimObject ? keyAnimObject->position() : transform().position();
    const glm::vec3 to = packFlavorRenderer ? packFlavorRenderer->transform().position() : transform().position();
    for (std::size_t i = 0; i < keyTimers.size(); ++i) {
      // A timer at or below zero belongs to a key that has landed or was not needed, so each
      // landing is handled once.
      if (keyTimers[i] <= 0.0f) continue;
      keysFlying = true;
      const float old = keyTimers[i];
      keyTimers[i] -= dt;
      engine::GameObject* key = i < particleKeys.size() ? particleKeys[i].get() : nullptr;
      // Above keyTime the key is still waiting its turn. It is shown at the start point in the
      // frame its timer crosses keyTime, and moves from the next frame on.
      if (old > keyTime) {
        if (keyTimers[i] <= keyTime && key) {
          key->SetActive(true);
          key->transform().SetPosition(from);
        }
        continue;
      }
      // The first key starts its flight at once, with no wait in which to be shown.
      if (key && !key->activeSelf()) key->SetActive(true);
      // The progress is cubed, so a key starts slowly and speeds up: halfway through its time it
      // has covered 0.125 of the way. Holding the timer at zero makes the last step end exactly on
      // the target.
      const float a = 1.0f - std::max(keyTimers[i], 0.0f) / keyTime;
      if (key) key->transform().SetPosition(LerpClamped(from, to, a * a * a));
      if (keyTimers[i] <= 0.0f) {
        --keysAtStart;
        if (key) key->SetActive(false);
        GlobalSettings::PlaySound(keyLandSFX.get());
        // Keys land 0.0875 s apart and a wobble lasts 0.1 s, so with these defaults the next
        // landing restarts the wobble before it ends.
        curPadlockRotateTime = padlockRotateTime;
        SetKeyCount(keysAtStart);
      }
    }
    // A key still counts as flying in the frame it lands, so this runs one frame later. Showing
    // the stored balance corrects the count when a pack costs more than 20: from 60 keys at a cost
    // of 50, the landings count down to 40 and this sets 10.
    if (!keysFlying) {
      isPlayingUnlockAnim = false;
      SetKeyCount(GameSaveState::Instance().GetCurrentKeys());
    }
  }
  if (!keysFlying && isPlayingUnlockKeyPad && !isPlayingUnlockAnim) {
    padlockAnimTime += dt;
    // The picture number at padlockFPS: at 15 per second, 0.21 s gives 3. Numbers above 3 change
    // nothing, so the open padlock stays in view until the second is over.
    const int f = static_cast<int>(padlockAnimTime / (1.0f / padlockFPS));
    if (f > padlockFrameIndex) {
      padlockFrameIndex = f;
      if (f >= 1 && f <= 3) ShowPadlockFrame(f);
      if (f == 3) GlobalSettings::PlaySound(unlockSFX.get());
    }
    // One second after the padlock began to open, the dialog leaves and the level list of the
    // save's current theme and pack takes the place of the pack list.
    if (padlockAnimTime >= 1.0f) {
      GameSaveState& save = GameSaveState::Instance();
      LevelSelectMenu* lists = levelSelectMenu.get();
      if (lists) lists->InitialisePackButtons(save.CurrentGameTheme());
      save.SaveGameData();
      GlobalSettings::PlaySound(swooshSFX.get());
      if (DarkOverlay* o = darkOverlay.get()) o->HideOverlay();
      if (lists) {
        lists->InitialiseLevelButtons(save.CurrentGameTheme(), save.currentLevelPack());
        lists->ShowLevelButtons();
        lists->HidePackButtons(false);
      }
      // The same slide out as in HideMenu, started here directly because HideMenu would bring back
      // the pack buttons or end the sequence without the level list.
      curTimeToMove = timeToMove;
      isOnScreen = false;
      isMoving = true;
      engine::Engine::Get().overlays().Release(gameObject());
      if (MenuController* m = menuController.get()) m->ShowLevelBackButton(true);
      ShowScrollBars(true);
      isPlayingUnlockKeyPad = false;
    }
  }
  if (curPadlockRotateTime > 0.0f) {
    curPadlockRotateTime -= dt;
    if (engine::Renderer* lock = packLockIcon.get()) {
      engine::Transform& t = lock->transform();
      // Sets the stored rotation exactly, so repeated wobbles cannot add up to a lasting tilt.
      if (curPadlockRotateTime <= 0.0f) {
        t.SetRotation(padlockRotation);
      } else {
        const glm::quat tilted = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 0, 1)) * padlockRotation;
        // Half a sine wave: no tilt at the start, the full 10 degrees at 0.05 s of 0.1 s, and none
        // again at the end.
        const float w = std::sin((1.0f - curPadlockRotateTime / padlockRotateTime) * 3.14159265f);
        t.SetRotation(glm::slerp(padlockRotation, tilted, std::clamp(w, 0.0f, 1.0f)));
      }
    }
  }
  if (isMoving) {
    if (StepPopupSlide(transform(), activePosReference.get(), curTimeToMove, timeToMove, isOnScreen, dt)) {
      isMoving = false;
      // The overlay entry was released when the slide out began and is removed only now that the
      // dialog is away.
      if (!isOnScreen) engine::Engine::Get().overlays().Remove(gameObject());
    }
    // Also left in the frame the slide ends, so presses count from the next frame on.
    return;
  }
  if (!isOnScreen || isPlayingUnlockKeyPad || isPlayingUnlockAnim) return;
  GameSaveState& save = GameSaveState::Instance();
  if (autoUnlockPackWithKeysOnceShown) {
    // Cleared before the balance is looked at, so the automatic unlock is tried once even when the
    // keys do not suffice.
    autoUnlockPackWithKeysOnceShown = false;
    if (levelPack && save.GetCurrentKeys() >= levelPack->KeysToUnlock) {
      UnlockPackWithKeys();
      return;
    }
  }
  if (UIHelpers::AndroidBackButtonHit(true, this)) {
    Close();
    return;
  }
  if (!engine::Engine::Get().input().GetMouseButtonDown(0)) return;
  const engine::Camera* cam = engine::Camera::main();
  if (UIHelpers::CheckInputHit(cam, buyPackButton.get())) {
    GlobalSettings::PlaySound(buttonSound.get());
    HideHintHand();
    // With enough keys the pack is bought at once; otherwise the key shop opens for this same
    // pack.
    if (levelPack && save.GetCurrentKeys() >= levelPack->KeysToUnlock) {
      UnlockPackWithKeys();
    } else if (levelPack) {
      if (UIHelpers::CurrentDialogActive == UIHelpers::CurrentDialog::MenuPackLockedDialog)
        UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuKeyShop;
      if (MenuController* m = menuController.get()) m->ShowKeysShop(levelPack->GameTheme, levelPack->PackNumber, false);
    }
  } else if (UIHelpers::CheckInputHit(cam, previewPackButton.get())) {
    GlobalSettings::PlaySound(buttonSound.get());
    TintButton(previewPackButton.get(), GlobalSettings::PopupButtonPressedColor.ToVec4());
    // Set before the scene change so that the game scene finds it on. The pack's lock and the keys
    // are not touched.
    GlobalSettings::PreviewMode = true;
    save.currentGameLevel(1);
    GlobalSettings::RedirectToScene("SceneGame", true);
  } else if (UIHelpers::CheckInputHit(cam, closeButton.get())) {
    Close();
  }
}
