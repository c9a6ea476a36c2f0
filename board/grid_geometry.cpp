// GridGeometry: cell centres, the cell under a world point, and the direction of a drag.
#include "board/grid_geometry.h"

#include <cmath>

// The result keeps the origin's z, so every cell centre lies in one plane.
glm::vec3 GridGeometry::CellCentre(int x, int y) const {
  return {origin.x + static_cast<float>(x) * tileWidth, origin.y - static_cast<float>(y) * tileHeight, origin.z};
}

glm::ivec2 GridGeometry::CellAt(const glm::vec3& p) const {
  if (tileWidth <= 0.0f || tileHeight <= 0.0f) return {-1, -1};
  // Adding 0.5 puts cell borders halfway between centres: with origin.x 0 and width 2, x = 0.9
  // gives column 0 and x = 1 gives column 1. Floor, unlike a plain cast, keeps x = -1.5 in column
  // -1. The result isn't limited to the board, so check it with InBounds.
  return {static_cast<int>(std::floor((p.x - origin.x) / tileWidth + 0.5f)),
          static_cast<int>(std::floor((origin.y - p.y) / tileHeight + 0.5f))};
}

bool GridGeometry::Contains(const glm::vec3& p) const {
  const float w = tileWidth, h = tileHeight;
  // The origin is a cell centre, so the outer edges start half a cell before it.
  return w > 0.0f && h > 0.0f && origin.x - w / 2 < p.x && p.x < origin.x - w / 2 + w * static_cast<float>(columns) &&
         origin.y + h / 2 - h * static_cast<float>(rows) < p.y && p.y < origin.y + h / 2;
}

glm::vec3 PointBehindDrag(const glm::vec3& start, MoveDirection d) {
  glm::vec3 q = start;
  switch (d) {
    case MoveDirection::North: q.y -= kDragReach; break;
    case MoveDirection::South: q.y += kDragReach; break;
    case MoveDirection::East: q.x -= kDragReach; break;
    case MoveDirection::West: q.x += kDragReach; break;
  }
  return q;
}

MoveDirection DragDirection(const glm::vec3& start, const glm::vec3& end) {
  const float dx = std::abs(start.x - end.x), dy = std::abs(start.y - end.y);
  if (dx > dy) return end.x < start.x ? MoveDirection::West : MoveDirection::East;
  // World y grows upwards while rows grow downwards. A drag of zero length ends here as North.
  return end.y < start.y ? MoveDirection::South : MoveDirection::North;
}
