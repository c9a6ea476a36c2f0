// A board made of level codes only, for tools and tests: the rules' view of a level grid.
#pragma once

#include <optional>
#include <vector>

#include "board/board_rules.h"

namespace rules {

class GridBoard {
 public:
  GridBoard(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows, TileType::None) {}
  // grid[row][column] of codes; rows must be of equal length.
  explicit GridBoard(const std::vector<std::vector<int>>& grid);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool HasTile(Cell c) const { return Inside(*this, c) && cells_[Index(c)] != TileType::None; }
  TileType TypeAt(Cell c) const { return Inside(*this, c) ? cells_[Index(c)] : TileType::None; }
  bool MovableAt(Cell c) const { return routing::IsMovable(TypeAt(c)); }
  ColorTileType ColorAt(Cell c) const { return CodeColour(TypeAt(c)); }
  bool BallOnFinishAt(Cell c) const { return Inside(*this, c) && ballOnFinish_.size() && ballOnFinish_[Index(c)]; }
  std::optional<Cell> PartnerOf(Cell c) const {
    if (!Inside(*this, c) || partners_.empty() || partners_[Index(c)] < 0) return std::nullopt;
    int i = partners_[Index(c)];
    return Cell{i % columns_, i / columns_};
  }

  void Set(Cell c, TileType t) { cells_[Index(c)] = t; partners_.clear(); }
  // Moves a tile (no rule checks).
  void Move(Cell from, Cell to) {
    cells_[Index(to)] = cells_[Index(from)];
    cells_[Index(from)] = TileType::None;
    if (!partners_.empty()) {
      partners_[Index(to)] = partners_[Index(from)];
      partners_[Index(from)] = -1;
      if (int p = partners_[Index(to)]; p >= 0) partners_[p] = Index(to);
    }
  }
  void SetBallOnFinish(Cell c, bool on) {
    ballOnFinish_.resize(cells_.size(), false);
    ballOnFinish_[Index(c)] = on;
  }
  // Links portals as the board builder does: in reading order, per pair number.
  void PairPortals();
  const std::vector<TileType>& cells() const { return cells_; }
  int Index(Cell c) const { return c.y * columns_ + c.x; }

 private:
  int columns_, rows_;
  std::vector<TileType> cells_;
  std::vector<int> partners_;
  std::vector<bool> ballOnFinish_;
};

}  // namespace rules
