// The overlays open over a scene (cards, dialogs, shops, alerts, adverts) in the order they opened.
// The last one opened that still holds the input owns the pointer and the back key: nothing beneath
// it takes them, whatever its own timers say. A card placed at its anchor stands in front of every
// overlay still on screen beneath it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {

class Camera;
class GameObject;

class OverlayStack {
 public:
  // The card goes on top of everything open (again on top when it was there already): from now
  // on it owns the pointer and the back key.
  void Open(GameObject& card);
  // The card hands the input back to the overlay beneath it at once, but stays in front of it
  // (while it slides away, say) until Remove.
  void Release(const GameObject& card);
  // The card is gone: closed and off screen.
  void Remove(const GameObject& card);
  bool Contains(const GameObject& card) const;
  // How many overlays are present (open or still leaving).
  std::size_t size() const;

  // The overlay that owns the input now; null when none does.
  GameObject* Owner() const;
  // Whether a press on this object, or the back key asked for by it, may be taken in this frame.
  // Only the owner at the frame's start (or anything inside it) may; with no owner, anything may.
  // So a press that closes an overlay never also reaches the one beneath, nor does one that opens
  // an overlay reach the new one. A null object stands for the scene itself.
  bool Allows(const GameObject* object) const;

  // Where the card is to stand for the world point `at`: there, or nearer the camera along the
  // line of sight, far enough to be wholly in front of every overlay that opened before it and is
  // still present. A card that is not in the stack stands at `at`.
  glm::vec3 InFront(const GameObject& card, const glm::vec3& at, const Camera* camera) const;

  // The engine calls this before each frame's updates.
  void BeginFrame();

 private:
  struct Entry {
    Ref<GameObject> card;
    bool holdsInput = true;
  };
  std::vector<Entry> entries_;
  Ref<GameObject> frameOwner_;
  bool frameOwned_ = false;
};

}  // namespace engine
