// LevelPackPurchaseUI: the locked-pack dialog: unlock a pack with keys (flying keys, padlock
// wobble and opening), open the key shop when the keys do not suffice, or preview level 1.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/game_theme.h"

namespace engine {
class AudioSource;
class Material;
class Renderer;
class SdfText;
class TextMesh;
}  // namespace engine

class AnalyticsEvent;
class DarkOverlay;
class LevelPack;
class LevelSelectMenu;
class MenuController;

// Two flags describe the slide: isMoving says it is under way and isOnScreen gives its direction,
// so isOnScreen is already true while the dialog comes in and already false while it leaves. The
// owner must call UpdateShop each frame, since animations and input run only there.
class LevelPackPurchaseUI : public engine::Component {
 public:
  // The size of the key pool and so the most keys that fly in one unlock.
  static constexpr int particleNum = 20;

  // Set in the scene.
  engine::Ref<MenuController> menuController;
  engine::Ref<LevelSelectMenu> levelSelectMenu;
  engine::Ref<engine::AudioSource> keyLandSFX, unlockSFX, swooshSFX, buttonSound, dingSound;
  engine::Ref<engine::SdfText> currentKeyNumText;
  engine::Ref<engine::Transform> currentKeyObject;
  // Where the keys start their flight; the pack's picture is where they end.
  engine::Ref<engine::Transform> keyAnimObject;
  // Where the dialog stands when it is fully on screen.
  engine::Ref<engine::Transform> activePosReference;
  engine::Ref<DarkOverlay> darkOverlay;
  engine::Ref<engine::TextMesh> buyPackKeyCostText;
  engine::Ref<engine::Renderer> packLockIcon;
  // Replaced by an own copy in Start.
  std::shared_ptr<engine::Material> padlockMaterial;
  engine::Ref<engine::Transform> buyPackButton, previewPackButton, closeButton;
  bool isOnScreen = false;
  // Asks for one automatic purchase as soon as the dialog has slid in.
  bool autoUnlockPackWithKeysOnceShown = false;
  engine::Ref<engine::Renderer> packFlavorRenderer;
  std::shared_ptr<engine::Material> packFlavorMaterial;
  engine::Ref<engine::SdfText> packTitleText, packTitleTextShadow, packDescriptionText;
  engine::Ref<engine::GameObject> particleKeyTemplate;
  engine::Ref<engine::GameObject> hintHand;
  engine::Ref<engine::GameObject> scrollBarTop, scrollBarBottom;

  float timeToMove = 0.025f;
  // Seconds one key flies; a quarter of it separates two departures.
  float keyTime = 0.35f;
  float padlockRotateTime = 0.1f;
  float padlockFPS = 15.0f;
  glm::vec3 hintHandTo{-4.48f, 2.89f, -10.66f};
  glm::vec3 hintHandFrom{-5.9f, 2.89f, -11.89f};
  float handMoveTime = 1.0f;

  // Not owned. It must stay valid while the dialog is in use, and is null until Initialise gets a
  // pack.
  LevelPack* levelPack = nullptr;
  float curTimeToMove = 0.0f;
  bool isMoving = false;
  bool isPlayingUnlockAnim = false;
  bool isPlayingUnlockKeyPad = false;
  std::vector<engine::Ref<engine::GameObject>> particleKeys;
  // Seconds until each key lands, its wait included, by the same index as particleKeys; zero or
  // less means idle.
  std::vector<float> keyTimers;
  float curPadlockRotateTime = 0.0f;
  glm::quat padlockRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float padlockAnimTime = 0.0f;
  int padlockFrameIndex = 0;
  // The number the counter shows during an unlock, lowered by one per landing.
  int keysAtStart = 0;
  bool placedCloseButton = false;
  bool showingHintHand = false;
  float curHandMoveTime = 0.0f;

  void Start() override;

  void Initialise(LevelPack* pack, bool showOverlay, bool showHintHand);
  void UpdateShop();
  void UnlockPackWithKeys();
  void HideMenu(bool doNotShowPackButtons, bool showHorizScrollBars);
  void HideHintHand();
  // True through the whole slide out as well.
  bool IsDialogVisible() const { return isMoving || isOnScreen; }
  void SetPackState(GameTheme theme, int packNumber);

 private:
  void ShowPadlockFrame(int frame);
  void Close();
  void SetKeyCount(int keys);
  void ShowScrollBars(bool on);
  void LogPackEvent(const AnalyticsEvent& event) const;
};
