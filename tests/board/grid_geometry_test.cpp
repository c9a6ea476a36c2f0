// Grid geometry: cell centres, the cell a point falls in at and across the borders, the board's
// outline, and the direction a drag reads as.
#include <gtest/gtest.h>

#include "board/grid_geometry.h"

namespace {

// A 3-column, 2-row board with its first cell centred at (1, 5) and cells 2 wide.
GridGeometry Board() { return GridGeometry{{1.0f, 5.0f, -0.5f}, 2.0f, 2.0f, 3, 2}; }

TEST(GridGeometry, EveryCellCentreMapsBackToItsCell) {
  const GridGeometry g = Board();
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.columns; ++x) {
      const glm::vec3 c = g.CellCentre(x, y);
      EXPECT_EQ(c.z, -0.5f);
      EXPECT_EQ(g.CellAt(c), glm::ivec2(x, y)) << x << "," << y;
    }
  EXPECT_EQ(g.CellCentre(2, 1), glm::vec3(5.0f, 3.0f, -0.5f));
}

TEST(GridGeometry, BordersGoToTheRightAndLowerCell) {
  const GridGeometry g = Board();
  struct Case {
    glm::vec3 p;
    glm::ivec2 cell;
  } cases[] = {
      {{2.0f, 5.0f, 0}, {1, 0}},     // between columns 0 and 1
      {{1.999f, 5.0f, 0}, {0, 0}},   // just left of it
      {{1.0f, 4.0f, 0}, {0, 1}},     // between rows 0 and 1
      {{1.0f, 4.001f, 0}, {0, 0}},   // just above it
      {{0.0f, 6.0f, 0}, {0, 0}},     // the board's top-left corner is still on it
      {{-0.001f, 5.0f, 0}, {-1, 0}}, // left of the board: column -1, not 0
      {{1.0f, 6.001f, 0}, {0, -1}},  // above the board: row -1, not 0
      {{-3.5f, 9.5f, 0}, {-2, -2}},  // far off stays off
      {{7.0f, 2.0f, 0}, {3, 2}},     // the right and lower outer edges belong to the next cells
  };
  for (const Case& c : cases) EXPECT_EQ(g.CellAt(c.p), c.cell) << c.p.x << "," << c.p.y;
}

TEST(GridGeometry, NoCellSizeNoCell) {
  GridGeometry g = Board();
  g.tileWidth = g.tileHeight = 0.0f;
  EXPECT_EQ(g.CellAt(g.origin), glm::ivec2(-1, -1));
  EXPECT_FALSE(g.Contains(g.origin));
}

TEST(GridGeometry, ContainsIsStrictlyInsideTheOutline) {
  const GridGeometry g = Board();  // outline x 0..6, y 2..6
  struct Case {
    glm::vec3 p;
    bool inside;
  } cases[] = {
      {{0.001f, 5.0f, 0}, true}, {{0.0f, 5.0f, 0}, false},  {{5.999f, 5.0f, 0}, true}, {{6.0f, 5.0f, 0}, false},
      {{3.0f, 5.999f, 0}, true}, {{3.0f, 6.0f, 0}, false},  {{3.0f, 2.001f, 0}, true}, {{3.0f, 2.0f, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(g.InBounds(2, 1));
  EXPECT_FALSE(g.InBounds(3, 1));
  EXPECT_FALSE(g.InBounds(2, 2));
  EXPECT_FALSE(g.InBounds(-1, 0));
}

TEST(GridGeometry, DragDirectionFollowsTheLongerAxis) {
  const glm::vec3 s{1.0f, 1.0f, 0.0f};
  struct Case {
    glm::vec3 end;
    MoveDirection d;
  } cases[] = {
      {{1.5f, 1.4f, 0}, MoveDirection::East},  {{0.5f, 1.4f, 0}, MoveDirection::West},
      {{1.4f, 1.5f, 0}, MoveDirection::North}, {{1.4f, 0.5f, 0}, MoveDirection::South},
      {{1.5f, 1.5f, 0}, MoveDirection::North}, {{0.5f, 0.5f, 0}, MoveDirection::South},  // diagonals are vertical
      {{1.0f, 1.0f, 0}, MoveDirection::North},                                           // no drag at all
  };
  for (const Case& c : cases) EXPECT_EQ(DragDirection(s, c.end), c.d) << c.end.x << "," << c.end.y;
}

TEST(GridGeometry, ADragFromAnEmptyCellLooksBehindThePress) {
  const glm::vec3 s{1.0f, 1.0f, 0.5f};
  EXPECT_EQ(PointBehindDrag(s, MoveDirection::North), glm::vec3(1.0f, 1.0f - kDragReach, 0.5f));
  EXPECT_EQ(PointBehindDrag(s, MoveDirection::South), glm::vec3(1.0f, 1.0f + kDragReach, 0.5f));
  EXPECT_EQ(PointBehindDrag(s, MoveDirection::East), glm::vec3(1.0f - kDragReach, 1.0f, 0.5f));
  EXPECT_EQ(PointBehindDrag(s, MoveDirection::West), glm::vec3(1.0f + kDragReach, 1.0f, 0.5f));
}

}  // namespace
