// PackButton: one entry of the pack list: title, subtitle, picture, and the locked or open look.
#pragma once

#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "levels/color32.h"
#include "levels/game_theme.h"

namespace engine {
// Declares the button's scene references, its colour maps and the little state it keeps between
// calls. The engine's drawing types are only named here, since the class holds them through
// references and pointers.
class Material;
class Renderer;
class SdfText;
class TextMesh;
}  // namespace engine

class PackPadlockUnlock;

class PackButton : public engine::Component {
 public:
  using ColourMap = std::map<GameTheme, Color32>;

  // Set in the scene.
  engine::Ref<engine::SdfText> packTitleText;
  engine::Ref<engine::SdfText> packDescriptionText;
  // Shown closed on a locked pack, and shown again to play its opening on an open pack without a
  // star won.
  engine::Ref<PackPadlockUnlock> padlockLarge;
  engine::Ref<engine::GameObject> packLockedUIParent;
  // Empty while the pack is locked, otherwise the share of its stars won.
  engine::Ref<engine::SdfText> packStarsOrLockedText;
  // The price in keys; its object is inactive while the pack is open.
  engine::Ref<engine::TextMesh> packKeysCostText;
  engine::Ref<engine::GameObject> packStarIcon, packLockIcon, packLockGreyRectangle, packKeyIcon;
  // SetTheme leaves at most one of the ten backgrounds active, from this set or the locked one.
  engine::Ref<engine::GameObject> unlockedClassicBackground, unlockedCarBackground, unlockedIceBackground,
      unlockedTempleBackground, unlockedMultiBackground;
  engine::Ref<engine::GameObject> lockedClassicBackground, lockedCarBackground, lockedIceBackground,
      lockedTempleBackground, lockedMultiBackground;
  engine::Ref<engine::GameObject> packExclamationMark;
  engine::Ref<engine::Renderer> packFlavorRenderer, packFlavorBackRenderer;
  // Templates at first; SetPackState replaces them with its own copies.
  std::shared_ptr<engine::Material> packFlavorMaterial, packFlavorBackMaterial;

  // Stays false until SetPackState has found a locked pack.
  bool isLocked = false;
  ColourMap packTitleTextColors, packTitleTextShadowColors, packStarsOrLockedTextColors,
      packDescriptionOrKeysTextColors, packDescriptionShadowsTextColors;

  PackButton();

  // Call this before SetTheme, which picks the background by the lock state found here.
  void SetPackState(GameTheme theme, int packNumber);
  void SetTheme(GameTheme theme);
  bool IsLocked() const { return isLocked; }
  void SetPackButtonColours(GameTheme theme);
  static glm::vec4 GetColor(GameTheme theme, const ColourMap& map);
  static void SetTextColours(engine::SdfText* text, glm::vec4 faceColour, bool underlay, glm::vec4 underlayColour);

  // The picture name the last SetPackState chose (for tests and the window check).
  const std::string& pictureName() const { return pictureName_; }

 private:
  std::string pictureName_;
};
