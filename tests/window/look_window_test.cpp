// The board of a level of every theme keeps its look: each 20 x 20 cell of a 540 x 960 screenshot
// keeps its mean colour within a small tolerance of references/level_T_P_L.txt (cell means written by
// references/cell_means.py). Take a reference again, and say so in the commit, only when a change
// of the art or of the level is meant to alter the look.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/resources/assets.h"
#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

constexpr int kCell = 20;
// Multisampled edges against the cheaper ones, and the drifting bubbles of the backdrop.
constexpr int kCellTolerance = 16;
constexpr double kMeanTolerance = 3.0;

using Cells = std::vector<std::vector<int>>;  // rows of r g b triples, top row first

Cells ReadReference(const std::string& path) {
  Cells cells;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream values(line);
    std::vector<int> row;
    for (int v; values >> v;) row.push_back(v);
    if (!row.empty()) cells.push_back(row);
  }
  return cells;
}

Cells CellMeans(const engine::Texture& t) {
  Cells cells;
  for (int cy = 0; cy < t.height / kCell; ++cy) {
    std::vector<int> row;
    for (int cx = 0; cx < t.width / kCell; ++cx)
      for (int k = 0; k < 3; ++k) {
        long sum = 0;
        for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
          for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) sum += t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + k];
        row.push_back(static_cast<int>(std::lround(static_cast<double>(sum) / (kCell * kCell))));
      }
    cells.push_back(row);
  }
  return cells;
}

class LevelLook : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelLook, MatchesTheReferenceCellByCell) {
  const std::string level = GetParam();
  std::string name = level;
  for (char& c : name)
    if (c == '/') c = '_';
  const Cells reference = ReadReference(std::string(QUENZA_REFERENCES) + "/level_" + name + ".txt");
  ASSERT_FALSE(reference.empty());

  testing_support::TempDir data, shots;
  // Frame 150: the board's entrance is over even at a full 60 frames a second.
  std::vector<std::string> args{QUENZA_EXE,  "--level",    level, "--size", "540x960", "--frames", "152", "--data-dir",
                                data.str(), "--screenshot", "150:" + (shots.path() / "shot.png").string()};
  ASSERT_EQ(window_testing::RunProcess(args, (data.path() / "out.txt").string()), 0);
  engine::EngineOptions o;
  o.assetsDir = shots.str();
  o.logToStderr = false;
  engine::Engine e(o);
  auto shot = e.assets().LoadTexture("shot");
  ASSERT_TRUE(shot);
  const Cells now = CellMeans(*shot);
  ASSERT_EQ(now.size(), reference.size());

  double total = 0.0;
  int cells = 0, worst = 0, worstX = 0, worstY = 0;
  for (std::size_t y = 0; y < now.size(); ++y) {
    ASSERT_EQ(now[y].size(), reference[y].size());
    for (std::size_t x = 0; x + 2 < now[y].size(); x += 3) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(now[y][x + k] - reference[y][x + k]));
      total += d;
      ++cells;
      if (d > worst) {
        worst = d;
        worstX = static_cast<int>(x / 3) * kCell;
        worstY = static_cast<int>(y) * kCell;
      }
    }
  }
  EXPECT_LE(worst, kCellTolerance) << "the cell at (" << worstX << ", " << worstY << ") changed most";
  EXPECT_LE(total / cells, kMeanTolerance);
}

// The largest board of the normal, car, ice and temple themes and the busiest multi-ball level.
INSTANTIATE_TEST_SUITE_P(EveryTheme, LevelLook, ::testing::Values("1/2/40", "2/4/40", "3/4/40", "4/4/40", "5/3/30"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '/') c = '_';
                           return "Level_" + n;
                         });

}  // namespace
