// Building a code-only board from a level grid and pairing its portals.
#include "board/grid_board.h"

namespace rules {

// Turns a grid of codes into a flat row-by-row tile array, with None for cells missing from a
// short row and for codes outside the known range, then links portals two by two through cell
// indices.
GridBoard::GridBoard(const std::vector<std::vector<int>>& grid)
    : columns_(grid.empty() ? 0 : static_cast<int>(grid[0].size())), rows_(static_cast<int>(grid.size())) {
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, TileType::None);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_ && c < static_cast<int>(grid[r].size()); ++c) {
      int code = grid[r][c];
      cells_[Index({c, r})] = code >= 0 && code < TileTypeCount ? static_cast<TileType>(code) : TileType::None;
    }
  PairPortals();
}

void GridBoard::PairPortals() {
  partners_.assign(cells_.size(), -1);
  PortalPairer pairer;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      if (auto partner = pairer.Place({c, r}, cells_[Index({c, r})])) {
        // Each portal stores the other's index: with 5 columns, a pair at (1,0) and (3,2) stores
        // 13 and 1.
        partners_[Index({c, r})] = Index(*partner);
        partners_[Index(*partner)] = Index({c, r});
      }
}

}  // namespace rules
