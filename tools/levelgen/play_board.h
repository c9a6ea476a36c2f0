// A level's board as compact codes that the board rules read, and the balls that stand on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board_rules.h"
#include "levels/level_grid.h"

namespace levelplay {

using rules::Cell;

inline constexpr int MaxCells = 100;  // boards up to 10 x 10

class PlayBoard {
 public:
  PlayBoard() = default;
  // Pairs portals in reading order, as the board builder does.
  explicit PlayBoard(const LevelGrid& grid);

  int columns() const { return cols_; }
  int rows() const { return rows_; }
  int size() const { return cols_ * rows_; }
  int Index(Cell c) const { return c.y * cols_ + c.x; }
  Cell CellOf(int i) const { return {i % cols_, i / cols_}; }

  bool HasTile(Cell c) const { return rules::Inside(*this, c) && cells_[Index(c)] != 0; }
  TileType TypeAt(Cell c) const { return rules::Inside(*this, c) ? TileType(cells_[Index(c)]) : TileType::None; }
  bool MovableAt(Cell c) const { return routing::IsMovable(TypeAt(c)); }
  ColorTileType ColorAt(Cell c) const { return rules::CodeColour(TypeAt(c)); }
  // While a level is being solved no ball rests on a finish yet.
  bool BallOnFinishAt(Cell) const { return false; }
  std::optional<Cell> PartnerOf(Cell c) const {
    if (!rules::Inside(*this, c) || partner_[Index(c)] < 0) return std::nullopt;
    return CellOf(partner_[Index(c)]);
  }

  int Code(int i) const { return cells_[i]; }
  void SetCode(int i, int code) { cells_[i] = static_cast<std::uint8_t>(code); }
  // Slides a tile (no rule checks). Portals never move, so their pairs stay as they are.
  void Move(int from, int to) {
    cells_[to] = cells_[from];
    cells_[from] = 0;
  }
  void PairPortals();
  LevelGrid ToGrid() const;
  bool SameCells(const PlayBoard& o) const { return cells_ == o.cells_; }

 private:
  int cols_ = 0, rows_ = 0;
  std::array<std::uint8_t, MaxCells> cells_{};
  std::array<std::int8_t, MaxCells> partner_{};
};

// One ball (or car) per start tile, in board reading order: the order of the play scene's list.
struct Ball {
  Cell cell;
  RollDirection direction = RollDirection::None;
  ColorTileType colour = ColorTileType::Normal;
};
std::vector<Ball> BallsOf(const PlayBoard& b);

}  // namespace levelplay
