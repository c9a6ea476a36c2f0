// Tile's routing answers, read from the routing table by the tile's code.
#include "board/tile.h"

// Answers questions about a tile mostly by handing the code from Type() to the routing functions,
// so a subclass changes its answers by returning another code. Where the switch state matters,
// AssumedState() or OwnSwitchState() supplies it first.
bool Tile::IsStartTile() const { return routing::Info(Type()).start; }

// Uncoloured default; the start, finish and portal families override it with their colour field.
ColorTileType Tile::GetTileColor() const { return ColorTileType::Normal; }

bool Tile::IsFinishTile() const { return routing::Info(Type()).finish; }

bool Tile::IsCurvedTile() const { return routing::Info(Type()).curved; }

RollDirection Tile::GetNewRollDirection(RollDirection entryDirection, int switchState) const {
  return routing::NewRollDirection(Type(), entryDirection, AssumedState(switchState));
}

glm::vec3 Tile::GetNextWaypoint(RollDirection ballDirection, glm::vec3 tilePos, float tileWidth,
                                float tileHeight) const {
  return routing::NextWaypoint(Type(), ballDirection, OwnSwitchState(), tilePos, tileWidth, tileHeight);
}

glm::vec3 Tile::GetNextWaypointOut(glm::vec3 tilePos, float tileWidth, float /*tileHeight*/) const {
  return routing::NextWaypointOut(Type(), tilePos, tileWidth);
}

bool Tile::CanEnterFromDirection(RollDirection ballDirection, int switchState) const {
  return routing::CanEnter(Type(), ballDirection, AssumedState(switchState));
}

RollDirection Tile::StartDirection() const { return routing::Info(Type()).startDirection; }

RollDirection Tile::GetRollDiretion() const { return routing::Info(Type()).portalDirection; }

// Start and finish tiles stay put even where isFixed is false.
bool Tile::IsMovable() const { return !isFixed && !IsStartTile() && !IsFinishTile(); }
