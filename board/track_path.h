// Centre lines of track routes, sampled as points with tangents, and what can be done with them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "board/track_routes.h"

// A point on a line in 3D with the frame a cross-section is swept in: tangent (along the line),
// side (the cross-section's u axis) and up (its v axis).
struct PathPoint {
  glm::vec3 position{0.0f};
  glm::vec3 tangent{1.0f, 0.0f, 0.0f};
  glm::vec3 side{0.0f, 1.0f, 0.0f};
  glm::vec3 up{0.0f, 0.0f, 1.0f};
};
using Path = std::vector<PathPoint>;

// The midpoint of a side of a tile of width w centred at the origin, or the origin.
glm::vec2 EndPoint(TrackEnd end, float w);

// A route's centre line on a tile of width w centred at the origin, in the plane z = 0: a
// straight between its ends, or a quarter circle about the corner the two sides share. Side
// points to the left of travel, up along +z; no two points are more than maxStep apart.
Path RoutePath(const TrackRoute& route, float w, float maxStep = 0.1f);

// A straight line in the plane z = 0.
Path LinePath(glm::vec2 from, glm::vec2 to, float maxStep = 0.1f);
// An arc in the plane z = 0 about centre, from angle a0 to a1 (radians, either way round).
Path ArcPath(glm::vec2 centre, float radius, float a0, float a1, float maxStep = 0.1f);

// The path moved sideways by offset (positive to the left of travel).
Path Offset(const Path& path, float offset);
// The path with the points dropped that a straight run between their neighbours stands in for:
// a point stays once the direction has turned by maxTurnDegrees since the last one kept. Ends stay.
Path Simplified(const Path& path, float maxTurnDegrees = 8.0f);
// Length along the path.
float Length(const Path& path);
// The part of the path between two distances along it.
Path SubPath(const Path& path, float from, float to);
// Smallest distance from a point to the path's polyline, in the x-y plane.
float DistanceXY(const Path& path, glm::vec2 point);
// The path cut into the runs whose points keep at least clearance from every other path.
std::vector<Path> RunsClearOf(const Path& path, const std::vector<const Path*>& others, float clearance);
