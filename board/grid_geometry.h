// GridGeometry: where the cells of a board stand in the world, and which cell a world point falls in.
#pragma once

#include <glm/glm.hpp>

#include "board/move_direction.h"

// Cell (x, y) is column x, row y, row 0 at the top; its centre lies x tile widths right of the origin
// (the centre of cell (0, 0)) and y tile heights below it.
struct GridGeometry {
  glm::vec3 origin{0.0f};
  float tileWidth = 0.0f;
  float tileHeight = 0.0f;
  int columns = 0;
  int rows = 0;

  glm::vec3 CellCentre(int x, int y) const;
  // The cell whose centre is nearest along each axis; a point on a border between two cells goes to
  // the right or lower one. (-1, -1) while the cell size is unknown.
  glm::ivec2 CellAt(const glm::vec3& p) const;
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
  // Strictly inside the board's outer edges.
  bool Contains(const glm::vec3& p) const;
};

// The dominant axis of a drag from start to end; an exact diagonal counts as vertical.
MoveDirection DragDirection(const glm::vec3& start, const glm::vec3& end);

// How far behind a press a drag from an empty cell looks for the tile to pull in (world units, not
// cells: the scene's cell size decides how many cells back that is).
inline constexpr float kDragReach = 5.0f;
// The point kDragReach behind start, against the drag's direction.
glm::vec3 PointBehindDrag(const glm::vec3& start, MoveDirection d);
