// The reward shops: a panel that slides in over the dark overlay and gives one hint (ShopGameUI, in
// the menu and the play scene) or one key (ShopGameUIKeys, menu only) for each rewarded video.
// RewardShopPanel holds what both do; each shop supplies its counter, its grant and the few rules
// in which they differ.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "play/theme_select_host.h"
#include "play/ui_helpers.h"

namespace engine {
class AudioSource;
class SdfText;
}  // namespace engine

class GameController;
class DarkOverlay;
class RewardedVideoSource;

// What a shop opened from the menu asks of the menu: theme select back (the hint shop), the key
// shop closed (the key shop).
class ShopMenuHost : public ThemeSelectHost {
 public:
  virtual void HideKeysShop(bool hasPurchasedKeys) = 0;
};

class RewardShopPanel : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<GameController> gameController;  // play scene only: paused while the shop is open
  engine::Ref<ShopMenuHost> menuController;  // menu only
  engine::Ref<RewardedVideoSource> adManager;
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<DarkOverlay> darkOverlay;  // optional
  engine::Ref<engine::Transform> backButton;
  engine::Ref<engine::GameObject> videoLoadingSymbol, playVideoIcon;
  engine::Ref<engine::AudioSource> buttonSound, dingSound;

  float timeToMove = 0.2f;
  float curTimeToMove = 0.0f;
  bool isOnScreen = false;
  bool isMoving = false;
  bool waitingForVideoToLoad = true;
  bool placedCloseButton = false;
  bool refreshWithDelay = false;
  float refreshTimer = 0.0f;
  float refreshDelay = 1.0f;

  // Flying icons.
  bool movingParticles = false;
  int numberOfParticles = 0;
  glm::vec3 startParticlePos{0.0f}, endParticlePos{0.0f};
  std::vector<engine::GameObject*> particles;
  std::vector<float> particleTimes, currentParticleTimes;
  int particlesCompleted = 0;
  float timeToMoveParticles = 2.0f;
  float particleIntervalDelay = 1.0f;

  // Opens the panel.
  void Initialise();
  // Spinner, delayed refresh, slide, presses and the back key; the owner calls it every frame
  // while the shop may be open.
  void UpdateShop();
  // Closes the panel.
  virtual void HideMenu() = 0;
  void OnRewardedVideoAvailable(bool available);
  void InitParticles(const engine::GameObject& image, int n, glm::vec3 start, glm::vec3 end);
  void UpdateParticles();
  // The icons fly on whether or not the owner still drives the shop.
  void Update() override;

 protected:
  virtual engine::Transform* VideoButton() const = 0;
  virtual int Stock() const = 0;
  // The shop's counter (skipped when the scene has none).
  virtual void ShowCount(int count) = 0;
  virtual void RefreshCount() = 0;
  virtual void BeginOpening() {}
  virtual void EndOpening() {}
  virtual void FirstOpening() = 0;
  virtual void Grant() = 0;
  virtual void OnBackButton() = 0;
  virtual void OnSlideEnded() {}
  virtual void OnAllIconsLanded() { ShowCount(Stock()); }
  // Where a flying icon is placed and how it is made.
  virtual void PrepareIcon(engine::GameObject& icon) const { (void)icon; }

  // Rules in which the shops differ.
  bool backKeyOwnedByDialog_ = false;  // the key shop: back key only while its dialog owns it
  UIHelpers::CurrentDialog ownDialog_ = UIHelpers::CurrentDialog::None;
  bool ignoreVideoPressWhileWaiting_ = false;

  void RefreshWaitingForVideo();
  void SubscribeReward(bool on);
  void StartDelayedRefresh();
  ShopMenuHost* Host() const;
  void PressFeedback();

 private:
  void RewardedVideoRecieved();
  void OnVideoFailed(std::string error);
  void PressVideoButton();
  bool rewardSubscribed_ = false;
  bool availabilitySubscribed_ = false;
};

class ShopGameUI : public RewardShopPanel {
 public:
  engine::Ref<engine::Transform> hintObject;
  engine::Ref<engine::SdfText> hintText;  // optional
  engine::Ref<engine::Transform> freeHintVideoButton;
  engine::Ref<engine::SdfText> freeHintVideoButtonText;
  std::array<int, 1> packHints{1};
  bool isOnGameMenu = false;  // set by the game controller before it opens the shop

  void HideMenu() override;
  void RefreshCurrentHints();
  void RewardedVideoHintRecieved() { Grant(); }

 protected:
  engine::Transform* VideoButton() const override { return freeHintVideoButton.get(); }
  int Stock() const override;
  void ShowCount(int count) override;
  void RefreshCount() override { RefreshCurrentHints(); }
  void BeginOpening() override;
  void EndOpening() override;
  void FirstOpening() override;
  void Grant() override;
  void OnBackButton() override;
  void OnSlideEnded() override;
};
