// RewardPreview: the shop preview scene's buttons, which open the hint shop, the key shop, the
// achievements list and an alert, so each can be looked at (and tested) in a window.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

class ShopGameUI;
class ShopGameUIKeys;
class GameCenterPluginManager;

class RewardPreview : public engine::Component {
 public:
  engine::Ref<ShopGameUI> hintShop;
  engine::Ref<ShopGameUIKeys> keyShop;
  engine::Ref<GameCenterPluginManager> gamecenterManager;
  engine::Ref<engine::Transform> hintShopButton, keyShopButton, achievementsButton, alertButton;

  void Update() override;
};
