// Small solid shapes the board art is assembled from, each appended to a mesh.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "levels/color_tile_type.h"
#include "engine/render/mesh.h"

namespace art {

// The angle (radians) between the sides of a round piece about a unit across: on the largest
// screens each side stays within a quarter pixel of the true circle.
constexpr float kRingStep = 0.24f;

// A disc facing the camera: a cylinder about the z axis from z = front to z = back.
void Disc(engine::Mesh& out, glm::vec2 centre, float radius, float front, float back, int sectors = 32);
// A ring facing the camera at depth z.
void Ring(engine::Mesh& out, glm::vec2 centre, float radius, float tube, float z, int rings = 32, int sides = 10);
// A ring at depth z with a gap where a ball passes: the tube's centre line keeps gapHalf from
// the line running from the centre towards `open`.
void OpenRing(engine::Mesh& out, glm::vec2 centre, float radius, float tube, float z, glm::vec2 open, float gapHalf);
// A box with rounded edges, centred at c.
void Rounded(engine::Mesh& out, glm::vec3 c, glm::vec3 size, float radius, int segments = 3);
// A ball.
void Ball(engine::Mesh& out, glm::vec3 c, float radius, int rings = 12, int sectors = 18);
// A rod with round ends between two points.
void Capsule(engine::Mesh& out, glm::vec3 a, glm::vec3 b, float radius, int sectors = 16);
// A cut gem: a flat-faced double pyramid about the z axis, its point towards the camera.
void Gem(engine::Mesh& out, glm::vec3 c, float radius, float height, int facets = 8);
// A coil spring along +y from y = 0 to y = length, centred on x = 0 and z = z.
void Coil(engine::Mesh& out, float length, float radius, float wire, int turns, float z);
// An arrow head: a flat triangle pointing along dir, its tip at tip.
void ArrowHead(engine::Mesh& out, glm::vec2 tip, glm::vec2 dir, float length, float width, float front,
               float back);
// A raised curved arrow: a round rod along the arc from angle a0 to a1 (radians, either way round)
// lying on depth back, with a sloped head at a1 (and at a0 too when both).
void CurvedArrow(engine::Mesh& out, glm::vec2 centre, float radius, float a0, float a1, float rod, float back,
                 bool both = false);
// A sloped arrow head: a low three-sided pyramid standing on depth back, height towards the camera.
void RaisedHead(engine::Mesh& out, glm::vec2 tip, glm::vec2 dir, float length, float width, float back, float height);
// The shape that tells a car colour apart without its colour: red a disc, blue a triangle, yellow a
// square; nothing for the plain colour.
void ColourShape(engine::Mesh& out, ColorTileType colour, glm::vec2 centre, float radius, float front, float back);
// A flat star or sunburst with the given number of points.
void Star(engine::Mesh& out, glm::vec2 centre, int points, float outer, float inner, float front, float back);

}  // namespace art
