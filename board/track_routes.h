// The tracks a tile carries, read from the tile's own routing answers.
#pragma once

#include <vector>

#include "board/tile.h"

// Where a track ends: a side's midpoint, or the tile's centre (finish, portal, spring, start).
enum class TrackEnd { North, South, East, West, Centre };

struct TrackRoute {
  TrackEnd from = TrackEnd::Centre;
  TrackEnd to = TrackEnd::Centre;
  bool operator==(const TrackRoute&) const = default;
};

// Joins two sides next to each other (a quarter turn).
bool IsCurve(const TrackRoute& route);

// Every way a ball can take across the tile in its present switch state, each listed once: a
// track the ball may take both ways is one route. Entries come from the side a ball arrives
// by; a start tile's route runs from its centre out through its start side. Nothing here knows
// tile codes: the answers are asked of the tile, so the drawing follows the rules.
std::vector<TrackRoute> TrackRoutesOf(const Tile& tile);

// The side a ball travelling in this direction leaves by; Centre for anything but the four.
TrackEnd SideOf(RollDirection direction);
