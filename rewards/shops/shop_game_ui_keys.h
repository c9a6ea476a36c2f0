// ShopGameUIKeys: the menu's key shop, one key per rewarded video; after a reward its key icon flies
// in and the shop closes itself. It differs from the hint shop only in the rules below.
#pragma once

#include <array>

#include "levels/game_theme.h"
#include "play/shop_game_ui.h"

class ShopGameUIKeys : public RewardShopPanel {
 public:
  // Set in the scene.
  engine::Ref<engine::Transform> pack1ButtonFreeVideo;
  engine::Ref<engine::SdfText> pack1Text, pack1PriceText, curKeyText;
  engine::Ref<engine::Transform> keyTransform;
  engine::Ref<engine::GameObject> keyCountIcon;
  std::array<int, 1> packKeys{1};
  // Set by the menu when it opens the shop; the shop itself does not use them.
  GameTheme gameTheme = GameTheme::None;
  int gamePack = 0;

  ShopGameUIKeys();
  void HideMenu() override;
  void RefreshKeyCount();
  void RefreshVideoLoading() { RefreshWaitingForVideo(); }
  void RewardedVideoKeyRecieved() { Grant(); }

 protected:
  engine::Transform* VideoButton() const override { return pack1ButtonFreeVideo.get(); }
  int Stock() const override;
  void ShowCount(int count) override;
  void RefreshCount() override { RefreshKeyCount(); }
  void BeginOpening() override;
  void EndOpening() override;
  void FirstOpening() override;
  void Grant() override;
  void OnBackButton() override;
  void OnAllIconsLanded() override;
  void PrepareIcon(engine::GameObject& icon) const override;

 private:
  void Close(bool hasPurchasedKeys);
};
