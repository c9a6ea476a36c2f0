// Preview buttons, each opening its panel the way the game opens it.
#include "rewards/preview/reward_preview.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "localisation/game_language.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/alerts/alert_dialog_util.h"
#include "play/shop_game_ui.h"
#include "play/ui_helpers.h"
#include "rewards/shops/shop_game_ui_keys.h"

void RewardPreview::Update() {
  engine::Engine& e = engine::Engine::Get();
  // The preview owns the shops as the menu does: it drives them every frame.
  const bool shopOpen = (hintShop && hintShop->isOnScreen) || (keyShop && keyShop->isOnScreen);
  if (hintShop) hintShop->UpdateShop();
  if (keyShop) keyShop->UpdateShop();
  if (!e.input().GetMouseButtonDown(0) || shopOpen) return;
  engine::Camera* camera = engine::Camera::main();
  auto hit = [&](const engine::Ref<engine::Transform>& b) { return UIHelpers::CheckInputHit(camera, b.get()); };
  if (hit(hintShopButton) && hintShop) {
    UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::MenuHintShop;
    hintShop->Initialise();
  } else if (hit(keyShopButton) && keyShop) {
    keyShop->Initialise();
  } else if (hit(achievementsButton) && gamecenterManager) {
    gamecenterManager->ShowAchievements();
  } else if (hit(alertButton)) {
    AlertDialogUtil::ShowAlert("", GameLanguage::LocalizedText("No Internet"), GameLanguage::LocalizedText("OK"));
  }
}
