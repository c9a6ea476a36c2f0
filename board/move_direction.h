// MoveDirection: the direction a tile slides on the grid.
#pragma once

enum class MoveDirection : int {
  North = 0,  // row - 1, up the screen
  South = 1,  // row + 1
  East = 2,   // column + 1
  West = 3,   // column - 1
};
