// Building the compact board from a grid and reading its balls.
#include "tools/levelgen/play_board.h"

namespace levelplay {

PlayBoard::PlayBoard(const LevelGrid& grid) {
  rows_ = grid.rows();
  cols_ = grid.columns();
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < cols_; ++x) {
      int code = grid.At(y, x);
      // A code outside 0 to TileTypeCount - 1 becomes 0, the empty cell, so every stored code is a
      // valid index. The grid may hold no more than MaxCells cells.
      cells_[Index({x, y})] = static_cast<std::uint8_t>(code >= 0 && code < TileTypeCount ? code : 0);
    }
  // Reads cells_, so it must wait until the whole board is filled.
  PairPortals();
}

void PlayBoard::PairPortals() {
  // PartnerOf takes a negative entry as no partner.
  partner_.fill(-1);
  rules::PortalPairer pairer;
  for (int i = 0; i < size(); ++i)
    if (auto p = pairer.Place(CellOf(i), TileType(cells_[i]))) {
      // Both ends are written, so PartnerOf answers from either portal.
      partner_[i] = static_cast<std::int8_t>(Index(*p));
      partner_[Index(*p)] = static_cast<std::int8_t>(i);
    }
}

LevelGrid PlayBoard::ToGrid() const {
  LevelGrid g(rows_, cols_);
  // With 4 columns, index 6 is row 1, column 2; At takes the row first.
  for (int i = 0; i < size(); ++i) g.At(i / cols_, i % cols_) = cells_[i];
  return g;
}

std::vector<Ball> BallsOf(const PlayBoard& b) {
  std::vector<Ball> balls;
  for (int i = 0; i < b.size(); ++i) {
    TileType t = TileType(b.Code(i));
    const auto& info = routing::Info(t);
    if (!info.start) continue;
    balls.push_back({b.CellOf(i), routing::NewRollDirection(t, RollDirection::None, 0), b.ColorAt(b.CellOf(i))});
  }
  return balls;
}

}  // namespace levelplay
