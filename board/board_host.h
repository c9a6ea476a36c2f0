// BoardHost: what tiles and balls ask of the scene running the board (cell size, switches, lights, sounds).
#pragma once

#include <glm/vec3.hpp>

#include "board/move_direction.h"
#include "engine/core/ref.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

// The play-scene controller implements this; board/ never sees the controller itself.
// An implementation must also be an engine::Component, so that tiles can find it in their
// scene and hold it by a handle that empties when the scene goes.
class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // Size of one cell in world units.
  virtual float TileWidth() const = 0;
  virtual float TileHeight() const = 0;

  // A ball crossed a toggle: every switch turns.
  virtual void ToggleSwitches() = 0;
  // A ball jumped from the portal in the first cell to the one in the second.
  virtual void TurnOnPyramidLights(int pyramid1TileX, int pyramid1TileY, int pyramid2TileX, int pyramid2TileY) = 0;

  virtual void PlayTileSlidingSound() = 0;
  virtual void StopTileSlidingSound() = 0;
  virtual void PlayTileImpactSound(glm::vec3 tilePosition, MoveDirection direction) = 0;
};

// A handle to a host; empty when host is null or not a component.
engine::Ref<BoardHost> BoardHostRef(BoardHost* host);
// The first active host component of the scene, as a handle (empty when there is none).
engine::Ref<BoardHost> FindBoardHost(const engine::Scene& scene);
