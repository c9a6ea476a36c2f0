// Builds meshes by sweeping a cross-section along a path, and by extruding flat outlines.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "board/track_path.h"
#include "engine/render/mesh.h"

// One edge of a cross-section, in the path frame's (side, up) coordinates, with the outward
// normal at each end (equal normals give a flat face, differing ones a smooth one).
struct ProfileEdge {
  glm::vec2 a, b;
  glm::vec2 na, nb;
};
using Profile = std::vector<ProfileEdge>;

// A round tube of the given radius about (side, up) = centre.
Profile TubeProfile(float radius, glm::vec2 centre = glm::vec2(0.0f), int sides = 10);
// A flat-faced box section: side from -halfWidth to halfWidth, up from front to back.
Profile BoxProfile(float halfWidth, float front, float back);

// Appends the cross-section swept along the path; caps close the two ends (convex sections only).
void Sweep(engine::Mesh& out, const Path& path, const Profile& profile, bool capStart = false, bool capEnd = false);

// Appends a convex outline in the x-y plane extruded between z = front and z = back (front < back
// faces the camera), with flat faces.
void Prism(engine::Mesh& out, const std::vector<glm::vec2>& outline, float front, float back);

// Flips triangles whose winding disagrees with their vertex normals: triangles face outwards,
// cross(b - a, c - a) along the normal, as the engine's own shapes do.
void OrientTriangles(engine::Mesh& mesh, std::size_t firstIndex = 0);
