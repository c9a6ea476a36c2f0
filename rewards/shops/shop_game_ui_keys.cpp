// The key shop's counter, grant, self-close and back-key rule.
#include "rewards/shops/shop_game_ui_keys.h"

#include <algorithm>

#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "localisation/display_forms.h"
#include "localisation/game_language.h"
#include "platform/analytics/analytics_manager.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"

// Handles what is particular to selling keys for videos. Grant writes the save first and then
// sends an icon flying; its landing updates the counter and closes the shop. Closing goes through
// the host when there is one; otherwise the panel hides itself and gives up the dialog state that
// opening took.
ShopGameUIKeys::ShopGameUIKeys() {
  backKeyOwnedByDialog_ = true;
  ownDialog_ = UIHelpers::CurrentDialog::MenuKeyShop;
  ignoreVideoPressWhileWaiting_ = true;
}

int ShopGameUIKeys::Stock() const { return GameSaveState::Instance().GetCurrentKeys(); }

void ShopGameUIKeys::ShowCount(int count) {
  if (engine::SdfText* t = curKeyText.get()) t->text = std::to_string(count);
}

// The cap is for the label alone: with 12000 keys saved this shows 9999 and the save is untouched.
void ShopGameUIKeys::RefreshKeyCount() { ShowCount(std::min(Stock(), 9999)); }

void ShopGameUIKeys::BeginOpening() {
  engine::LogLine("BEGIN KEY BUTTON TEXTS HERE");
  // The shop owns the back key however it was opened (from the locked pack or the key counter),
  // so the back key always closes it.
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuKeyShop;
  // Grant adds the same packKeys[0], so the amount offered and the amount given stay equal.
  if (engine::SdfText* t = pack1Text.get())
    t->text = CountPhrase(packKeys[0], "KEY", "KEYS");
  if (engine::SdfText* t = pack1PriceText.get()) t->text = GameLanguage::LocalizedText("VIDEO");
}

void ShopGameUIKeys::EndOpening() { engine::LogLine("END KEY BUTTON TEXTS HERE"); }

void ShopGameUIKeys::FirstOpening() {
  engine::Camera* camera = engine::Camera::main();
  if (keyTransform && camera)
    UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_LEFT, 0.925f, 0.25f, *keyTransform,
                                            *camera);
}

// Begins the slide without waiting for it: isOnScreen drops at once, while isMoving and a refilled
// curTimeToMove leave the movement to later frames.
void ShopGameUIKeys::HideMenu() {
  SubscribeReward(false);
  GlobalSettings::MenuTurnTableIgnoreSwipeCounter = 0.25f;
  curTimeToMove = timeToMove;
  isOnScreen = false;
  isMoving = true;
  // It stays in front of what lies beneath until it has slid away, but takes no more input.
  engine::Engine::Get().overlays().Release(gameObject());
}

// With a host, this method neither hides the panel nor resets CurrentDialogActive itself; it
// passes on whether a key was earned and leaves the rest to HideKeysShop.
void ShopGameUIKeys::Close(bool hasPurchasedKeys) {
  if (ShopMenuHost* host = Host()) {
    host->HideKeysShop(hasPurchasedKeys);
  } else {
    HideMenu();
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::None;
  }
}

void ShopGameUIKeys::OnBackButton() {
  ShowCount(Stock());
  PressFeedback();
  if (darkOverlay) darkOverlay->HideOverlay();
  Close(false);
}

void ShopGameUIKeys::Grant() {
  GameSaveState& save = GameSaveState::Instance();
  // The save changes before any effect starts, so closing the shop mid-flight does not cost the
  // player the key. Plain addition could overflow the int at its top.
  save.SetCurrentKeys(engine::SaturatingAdd(save.GetCurrentKeys(), packKeys[0]));
  if (!waitingForVideoToLoad) TintButton(VideoButton(), GlobalSettings::PopupButtonColor.ToVec4());
  AnalyticsManager::LogEvent(AnalyticsManager::keyEarnedRewarded, std::nullopt);
  if (engine::GameObject* icon = keyCountIcon.get()) {
    glm::vec3 from = VideoButton() ? VideoButton()->position() : icon->transform().position();
    glm::vec3 to = icon->transform().position();
    // One depth for both ends keeps the flight level, whatever z the button and the counter have.
    from.z = to.z = 8.0f;
    InitParticles(*icon, 1, from, to);
  }
  GlobalSettings::PlaySoundDelayed(dingSound.get(), 1.0f);
  StartDelayedRefresh();
}

void ShopGameUIKeys::PrepareIcon(engine::GameObject& icon) const {
  if (const engine::GameObject* original = keyCountIcon.get()) icon.transform().SetRotation(original->transform().rotation());
}

void ShopGameUIKeys::OnAllIconsLanded() {
  if (darkOverlay) darkOverlay->HideOverlay();
  PressFeedback();
  ShowCount(Stock());
  Close(true);
}
