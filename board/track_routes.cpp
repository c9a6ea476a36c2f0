// Track routes from the routing answers of a tile.
#include "board/track_routes.h"

#include <glm/geometric.hpp>

namespace {

// Finds a tile's tracks by sending an imagined ball in from four directions and matching the
// waypoint it is given to a side or the centre. TrackRoutesOf adds a start tile's own route first,
// and AddOnce then drops repeats and reversed copies. The centre and width used for the questions
// are arbitrary, so the routes say nothing of the tile's real place or size.
constexpr RollDirection travel[] = {RollDirection::North, RollDirection::South, RollDirection::East,
                                    RollDirection::West};

TrackEnd Opposite(TrackEnd e) {
  switch (e) {
    case TrackEnd::North: return TrackEnd::South;
    case TrackEnd::South: return TrackEnd::North;
    case TrackEnd::East: return TrackEnd::West;
    case TrackEnd::West: return TrackEnd::East;
    case TrackEnd::Centre: break;
  }
  return TrackEnd::Centre;
}

// The tolerance absorbs rounding and is tiny beside the 6.25 units between the centre and an edge
// point at width 10.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; }

// Which end a waypoint answer names; false for the zero vector (no way on).
bool EndOfWaypoint(const glm::vec3& p, const glm::vec3& centre, float w, TrackEnd& end) {
  if (Near(p, centre)) {
    end = TrackEnd::Centre;
    return true;
  }
  for (RollDirection d : travel)
    if (Near(p, routing::EdgePoint(d, centre, w, w))) {
      end = SideOf(d);
      return true;
    }
  return false;
}

void AddOnce(std::vector<TrackRoute>& routes, TrackRoute r) {
  for (const TrackRoute& o : routes)
    if (o == r || (o.from == r.to && o.to == r.from)) return;
  routes.push_back(r);
}

}  // namespace

TrackEnd SideOf(RollDirection d) {
  switch (d) {
    case RollDirection::North: return TrackEnd::North;
    case RollDirection::South: return TrackEnd::South;
    case RollDirection::East: return TrackEnd::East;
    case RollDirection::West: return TrackEnd::West;
    default: break;
  }
  return TrackEnd::Centre;
}

bool IsCurve(const TrackRoute& r) {
  // This must come first: Centre is opposite only to itself, so a route from North to Centre would
  // otherwise pass as a curve.
  if (r.from == TrackEnd::Centre || r.to == TrackEnd::Centre) return false;
  return r.from != r.to && r.to != Opposite(r.from);
}

std::vector<TrackRoute> TrackRoutesOf(const Tile& tile) {
  // Away from the origin, so the centre answer can be told from the zero vector.
  const glm::vec3 centre(100.0f, 200.0f, 0.0f);
  const float w = 10.0f;
  std::vector<TrackRoute> routes;
  if (tile.IsStartTile()) {
    TrackEnd side = SideOf(tile.StartDirection());
    if (side != TrackEnd::Centre) AddOnce(routes, {TrackEnd::Centre, side});
  }
  for (RollDirection d : travel) {
    if (!tile.CanEnterFromDirection(d, -1)) continue;
    TrackEnd out;
    if (!EndOfWaypoint(tile.GetNextWaypoint(d, centre, w, w), centre, w, out)) continue;
    // A ball travelling North comes in through the South side.
    TrackEnd in = Opposite(SideOf(d));
    // A ball sent back out through its entry side would give a route with no length.
    if (in != out) AddOnce(routes, {in, out});
  }
  return routes;
}
