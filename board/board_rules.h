// The board's rules as pure functions: which tile may slide where, and whether a ball has a clear
// run to its finish. The play scene calls them over its tile components and the level generator
// over plain grids of codes, so both always agree.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "levels/color_tile_type.h"
#include "board/move_direction.h"
#include "board/roll_direction.h"
#include "board/tile_routing.h"
#include "board/tile_type.h"

namespace rules {

struct Cell {
  int x = 0;  // column
  int y = 0;  // row, 0 at the top
  bool operator==(const Cell&) const = default;
};

// The cell one step away; any other direction value gives the same cell.
constexpr Cell Neighbour(Cell c, MoveDirection d) {
  switch (d) {
    case MoveDirection::North: return {c.x, c.y - 1};
    case MoveDirection::South: return {c.x, c.y + 1};
    case MoveDirection::East: return {c.x + 1, c.y};
    case MoveDirection::West: return {c.x - 1, c.y};
  }
  return c;
}

// The cell a ball travelling in d enters next; None and the diagonals stay where they are.
constexpr Cell Neighbour(Cell c, RollDirection d) {
  switch (d) {
    case RollDirection::North: return {c.x, c.y - 1};
    case RollDirection::South: return {c.x, c.y + 1};
    case RollDirection::East: return {c.x + 1, c.y};
    case RollDirection::West: return {c.x - 1, c.y};
    default: return c;
  }
}

constexpr bool IsPortal(TileType t) { return t >= TileType::PortalNorth1 && t <= TileType::PortalWest2; }
constexpr bool IsSpring(TileType t) { return t >= TileType::SpringNorth && t <= TileType::SpringWest; }
constexpr bool IsToggle(TileType t) {
  return t == TileType::ToggleEastWest || t == TileType::ToggleNorthSouth ||
         (t >= TileType::ToggleNorthEast && t <= TileType::ToggleSouthWest);
}
constexpr bool IsSwitch(TileType t) {
  return t == TileType::SwitchEastWest || t == TileType::SwitchNorthSouth ||
         (t >= TileType::SwitchNorthEast && t <= TileType::SwitchSouthWest);
}
// Portal pair number: 1 for codes 51-54, 2 for 55-58, 0 for anything else.
constexpr int PortalPair(TileType t) {
  if (t >= TileType::PortalNorth1 && t <= TileType::PortalWest1) return 1;
  if (t >= TileType::PortalNorth2 && t <= TileType::PortalWest2) return 2;
  return 0;
}
// The direction a spring sends a ball back in: the side it opens to.
constexpr RollDirection SpringExit(TileType t) {
  switch (t) {
    case TileType::SpringNorth: return RollDirection::North;
    case TileType::SpringSouth: return RollDirection::South;
    case TileType::SpringEast: return RollDirection::East;
    case TileType::SpringWest: return RollDirection::West;
    default: return RollDirection::None;
  }
}

// Pairs portals in reading order: the first and second of a pair number are partners, the
// third and fourth, and so on; a last one without partner stays alone.
class PortalPairer {
 public:
  // Returns the waiting partner when this portal completes a pair.
  std::optional<Cell> Place(Cell cell, TileType type) {
    int pair = PortalPair(type);
    if (pair == 0) return std::nullopt;
    auto& slot = waiting_[pair - 1];
    if (!slot) {
      slot = cell;
      return std::nullopt;
    }
    Cell partner = *slot;
    slot.reset();
    return partner;
  }

 private:
  std::array<std::optional<Cell>, 2> waiting_;
};

// What the rules read of a board. B provides:
//   int columns() const; int rows() const;
//   bool HasTile(Cell) const;              // inside the board and not empty
//   TileType TypeAt(Cell) const;
//   bool MovableAt(Cell) const;
//   ColorTileType ColorAt(Cell) const;
//   bool BallOnFinishAt(Cell) const;       // a finish another ball already stands on
//   std::optional<Cell> PartnerOf(Cell) const;  // a portal's partner
template <class B>
constexpr bool Inside(const B& b, Cell c) {
  return c.x >= 0 && c.y >= 0 && c.x < b.columns() && c.y < b.rows();
}

// Whether the tile at (x, y) may slide one cell in d. With mock the cell itself is not checked
// (used to look past the moving tile when an ice tile keeps sliding).
template <class B>
bool CanMoveTileInDirection(const B& b, Cell c, MoveDirection d, bool mock) {
  if (!Inside(b, c)) return false;
  if (!mock && (!b.HasTile(c) || !b.MovableAt(c))) return false;
  if (static_cast<int>(d) < 0 || static_cast<int>(d) > 3) return false;
  Cell n = Neighbour(c, d);
  return Inside(b, n) && !b.HasTile(n);
}

// Where a slide that CanMoveTileInDirection allowed ends, and how many cells it covers. On ice the
// tile keeps going to the last empty cell before a tile or the edge.
template <class B>
Cell SlideTarget(const B& b, Cell from, MoveDirection d, bool ice, int& cells) {
  Cell t = Neighbour(from, d);
  cells = 1;
  if (ice)
    while (CanMoveTileInDirection(b, t, d, true)) {
      t = Neighbour(t, d);
      ++cells;
    }
  return t;
}

inline constexpr int MaxRunCells = 100;

// Where a rolling ball is, as the referee keeps it: the cell it is in, the direction it leaves that
// cell in, the toggles crossed so far (this cell's own included) and whether it rolled into the cell
// (a portal it rolled into still sends it on; a cell it starts in or jumped to does not).
struct RunPosition {
  Cell cell;
  RollDirection direction = RollDirection::None;
  int toggles = 0;
  bool rolledIn = false;
  bool operator==(const RunPosition&) const = default;
};

// A ball that rolled into a portal reappears in its partner before it rolls on.
template <class B>
bool JumpDue(const B& b, const RunPosition& p) {
  return p.rolledIn && IsPortal(b.TypeAt(p.cell));
}

// The partner's cell, leaving in the partner's direction; nullopt for a portal without partner.
template <class B>
std::optional<RunPosition> PortalJump(const B& b, const RunPosition& p) {
  auto partner = b.PartnerOf(p.cell);
  if (!partner) return std::nullopt;
  return RunPosition{*partner, routing::Info(b.TypeAt(*partner)).portalDirection, p.toggles, false};
}

// The cell a ball at p enters next (no jump due), with the direction it leaves that cell in; a
// spring turns it back into the cell it came from. nullopt when the ball leaves the track there:
// the edge, a gap, a closed side, or any switch when two or more balls roll (switches turned under
// one ball would crash it).
template <class B>
std::optional<RunPosition> NextCell(const B& b, const RunPosition& p, int ballCount) {
  RollDirection d = p.direction;
  TileType here = b.TypeAt(p.cell);
  if (IsSpring(here)) d = SpringExit(here);
  Cell next = Neighbour(p.cell, d);
  if (!b.HasTile(next)) return std::nullopt;
  TileType entered = b.TypeAt(next);
  if (IsSwitch(entered) && ballCount >= 2) return std::nullopt;
  if (!routing::CanEnter(entered, d, p.toggles)) return std::nullopt;
  return RunPosition{next, routing::NewRollDirection(entered, d, p.toggles),
                     (p.toggles + (IsToggle(entered) ? 1 : 0)) % 4, true};
}

// Walks the track from a ball's cell in its direction over the board as it stands, following the
// tiles' own answers, portal jumps and toggles; true when it ends in a finish of the ball's colour.
// Springs turn the ball back into the cell it came from, as the rolling ball does.
template <class B>
bool BallHasClearRunToFinish(const B& b, Cell start, RollDirection direction, ColorTileType colour,
                             bool reachedFinish, std::span<const Cell> otherBalls, int toggleState,
                             int ballCount) {
  if (reachedFinish) return true;
  RunPosition p{start, direction, toggleState, false};
  for (int n = 0;; ++n) {
    if (!b.HasTile(p.cell)) return false;
    for (const Cell& o : otherBalls)
      if (o == p.cell) return false;
    if (JumpDue(b, p)) {
      // A portal without partner is a dead end for the rolling ball, so no clear run either.
      auto jumped = PortalJump(b, p);
      if (!jumped) return false;
      p = *jumped;
    }
    auto next = NextCell(b, p, ballCount);
    if (!next) return false;
    bool finish = routing::Info(b.TypeAt(next->cell)).finish;
    if (finish && b.BallOnFinishAt(next->cell)) return false;
    if (finish && b.ColorAt(next->cell) == colour) return true;
    p = *next;
    if (n >= MaxRunCells - 1) return false;
  }
}

// The colour a plain grid cell stands for, as the templates set it: starts and finishes by their
// Car1/Car2/Car3 ending, pair-2 portals not Normal, everything else Normal.
ColorTileType CodeColour(TileType t);

}  // namespace rules
