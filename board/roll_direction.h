// RollDirection: the direction a ball travels across the board (the ball's own travel direction).
#pragma once

// Stored as an integer on balls and in scene files. The four diagonals exist but no tile
// produces them; cross tiles still accept them.
enum class RollDirection : int {
  None = 0,
  North = 1,  // world +y, towards row - 1
  South = 2,  // world -y, towards row + 1
  East = 3,   // world +x, towards column + 1
  West = 4,   // world -x, towards column - 1
  NorthEast = 5,
  NorthWest = 6,
  SouthEast = 7,
  SouthWest = 8,
};
