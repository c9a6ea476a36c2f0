// AdvertView: how the simulated network's adverts look on screen, built from the engine's scene
// objects in the current scene: a full-screen card reading "Advertisement" with its countdown and
// a close button, and a banner strip along the bottom edge.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Camera;
class GameObject;
class SdfText;
}  // namespace engine

class AdvertView {
 public:
  // Writes an English text into a label of the card or the banner in the player's language and
  // its script's face. The game sets it; the simulated network knows no languages of its own.
  static inline std::function<void(engine::SdfText&, const std::string&)> localise;

  // Puts the card in front of the current scene's main camera.
  void Show(bool rewarded, float seconds);
  void Hide();
  // The card is up and its scene still exists.
  bool Present() const { return static_cast<bool>(card_); }
  void SetSecondsLeft(float seconds);
  // The pointer went down on the close button in this frame.
  bool CloseTapped() const;
  // The back key went down in this frame; the advert takes it, so nothing beneath sees it.
  bool BackPressed() const;
  // The banner strip follows this every frame (a new scene gets its own strip).
  void SetBannerShown(bool shown);
  bool bannerOnScreen() const;

 private:
  engine::Ref<engine::GameObject> card_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::SdfText> countdown_;
  engine::Ref<engine::GameObject> banner_;
  bool rewarded_ = false;
};
