// LevelGrid: a level's cells as TileType codes, indexed [row, column] with row 0 at the top.
#pragma once

#include <cassert>
#include <compare>
#include <cstdint>
#include <vector>

class LevelGrid {
 public:
  LevelGrid() = default;
  // A rows x columns grid of empty cells (0).
  LevelGrid(int rows, int columns)
      : rows_(rows < 0 ? 0 : rows),
        columns_(columns < 0 ? 0 : columns),
        cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0) {}

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Cell (x, y) of the board is At(y, x).
  std::int32_t At(int row, int column) const { return cells_[Index(row, column)]; }
  std::int32_t& At(int row, int column) { return cells_[Index(row, column)]; }

  bool operator==(const LevelGrid&) const = default;
  auto operator<=>(const LevelGrid&) const = default;

  // A grid from its rows, top row first; every row as long as row 0 (longer rows are cut).
  static LevelGrid FromRows(const std::vector<std::vector<std::int32_t>>& rows) {
    LevelGrid g(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.columns() && c < static_cast<int>(rows[r].size()); ++c) g.At(r, c) = rows[r][c];
    return g;
  }

 private:
  std::size_t Index(int row, int column) const {
    assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::int32_t> cells_;
};
