// Handles to the board's host component.
#include "board/board_host.h"

#include <memory>

#include "engine/core/scene.h"

// Makes a handle from a bare host pointer by cross-casting to the engine component, locking its
// owner and aliasing that ownership to the host interface; a failed step gives an empty handle.
engine::Ref<BoardHost> BoardHostRef(BoardHost* host) {
  auto* component = dynamic_cast<engine::Component*>(host);
  if (!component) return {};
  std::shared_ptr<engine::Component> owner = component->weak_from_this().lock();
  if (!owner) return {};
  return engine::Ref<BoardHost>(std::shared_ptr<BoardHost>(owner, host));
}

engine::Ref<BoardHost> FindBoardHost(const engine::Scene& scene) {
  return BoardHostRef(scene.FindObjectOfType<BoardHost>());
}
