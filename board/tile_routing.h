// Routing answers of every tile code (entry test, exit direction, waypoints), usable without a scene.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "levels/color_tile_type.h"
#include "board/roll_direction.h"
#include "board/tile_type.h"

// Everything here is a pure function of code, switch state and arguments: the tiles answer
// through it, and so can the clear-run check or a level generator that has no scene at all.
namespace routing {

// How far beyond a tile's edge its edge points lie: inside the neighbouring cell, so a ball
// rolling to one has crossed into that cell before it arrives.
inline constexpr float transitionBuffer = 1.25f;

// The point a waypoint answer names, before the tile's centre and size are applied.
enum class Waypoint : std::uint8_t { Zero, Centre, North, South, East, West };

// One answer: for a code, a switch state and the direction the ball travels when it enters.
struct Step {
  bool enters = false;
  bool keepsDirection = false;               // leaves in the entry direction, whatever its value
  RollDirection exit = RollDirection::None;  // the exit when keepsDirection is false
  Waypoint waypoint = Waypoint::Zero;
};

// What a code is, beside its per-direction answers.
struct CodeInfo {
  bool fixed = false;     // set by the class: never slid by the player
  bool start = false;
  bool finish = false;
  bool curved = false;
  bool portal = false;
  bool spring = false;
  bool toggle = false;
  bool switches = false;  // answers change with the switch state
  RollDirection startDirection = RollDirection::None;
  RollDirection portalDirection = RollDirection::None;  // leaving a portal after a jump into it
  Waypoint out = Waypoint::Zero;                        // way out of a portal or spring
};

// Switch states 0 to 3 each have their own answers; every other value shares the last slot.
inline constexpr int StateSlots = 5;
// Directions 0 to 8, then every other value (only crosses and straight pieces care).
inline constexpr int DirectionSlots = 10;

struct CodeTable {
  CodeInfo info;
  Step steps[StateSlots][DirectionSlots];
};

// Built at compile time from the shape of each code (tile_routing.cpp).
extern const std::array<CodeTable, TileTypeCount> codeTables;

// A value outside the codes answers as an empty cell.
constexpr int CodeSlot(TileType type) {
  int c = static_cast<int>(type);
  return c >= 0 && c < TileTypeCount ? c : 0;
}
constexpr int StateSlot(int state) { return state >= 0 && state <= 3 ? state : StateSlots - 1; }
constexpr int DirectionSlot(RollDirection d) {
  int v = static_cast<int>(d);
  return v >= 0 && v < DirectionSlots - 1 ? v : DirectionSlots - 1;
}

inline const CodeInfo& Info(TileType type) { return codeTables[CodeSlot(type)].info; }

// state is the switch state to assume; codes without switches ignore it.
inline const Step& StepFor(TileType type, RollDirection d, int state) {
  return codeTables[CodeSlot(type)].steps[StateSlot(state)][DirectionSlot(d)];
}

inline bool CanEnter(TileType type, RollDirection d, int state) { return StepFor(type, d, state).enters; }

inline RollDirection NewRollDirection(TileType type, RollDirection entry, int state) {
  const Step& s = StepFor(type, entry, state);
  return s.keepsDirection ? entry : s.exit;
}

// Centre (x, y, z) with width w and height h: an edge point is half a tile plus the buffer
// beyond the centre on its side, the other coordinates kept. Zero names no point at all.
inline glm::vec3 Place(Waypoint w, const glm::vec3& centre, float width, float height) {
  switch (w) {
    case Waypoint::Centre: return centre;
    case Waypoint::North: return {centre.x, centre.y + height / 2 + transitionBuffer, centre.z};
    case Waypoint::South: return {centre.x, centre.y - height / 2 - transitionBuffer, centre.z};
    case Waypoint::East: return {centre.x + width / 2 + transitionBuffer, centre.y, centre.z};
    case Waypoint::West: return {centre.x - width / 2 - transitionBuffer, centre.y, centre.z};
    case Waypoint::Zero: break;
  }
  return glm::vec3(0.0f);
}

// The edge point on one side (North, South, East, West); the zero vector for any other value.
glm::vec3 EdgePoint(RollDirection side, const glm::vec3& centre, float width, float height);

inline glm::vec3 NextWaypoint(TileType type, RollDirection d, int state, const glm::vec3& centre, float width,
                              float height) {
  return Place(StepFor(type, d, state).waypoint, centre, width, height);
}

// Portals and springs only (the zero vector otherwise); measured with the width on all four sides.
inline glm::vec3 NextWaypointOut(TileType type, const glm::vec3& centre, float width) {
  return Place(Info(type).out, centre, width, width);
}

inline bool IsMovable(TileType type) {
  const CodeInfo& i = Info(type);
  return !i.fixed && !i.start && !i.finish;
}

// The code a start, finish or portal class answers for its colour; every other code is returned
// as it is. plain is the class's own code: StartNorth..StartWest, FinishNorth..FinishWest or
// PortalNorth1..PortalWest1.
TileType ColouredType(TileType plain, ColorTileType colour);

}  // namespace routing
