// Reports whether each saved level can be won and its minimum, with the generator's own search.
#include "tools/levelgen/check_saved.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "tools/levelgen/level_play.h"
#include "levels/format/level_format.h"
#include "tools/levelgen/play_board.h"
#include "tools/levelgen/solver.h"

namespace levelgen {

namespace {

namespace fs = std::filesystem;

// Theme folder numbers whose levels play by other rules; they set the car and ice flags handed to
// the solver.
constexpr int ThemeCar = 2, ThemeIce = 3;

// A file that cannot be opened comes back as an empty string, so the failure is left to the parser
// that gets the text.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Accepts digits only, and at most six of them so that stoi cannot overflow and throw. On false, v
// is left as it was.
bool Number(const std::string& s, int& v) {
  if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  v = std::stoi(s);
  return true;
}

struct Found {
  int theme, pack, level;
  fs::path grid;
};

}  // namespace

int CheckSavedLevels(const std::string& dataDir) {
  const fs::path root = fs::path(dataDir) / "levels";
  std::vector<Found> levels;
  std::error_code ec;
  // With ec passed in, a missing folder or a failed step ends the walk instead of throwing.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& p = it->path();
    int theme = 0, pack = 0, level = 0;
    // levels/3/1/12 reads as theme 3, pack 1, level 12; its companion 12info is not a number and
    // is skipped here.
    if (!Number(p.filename().string(), level) || !Number(p.parent_path().filename().string(), pack) ||
        !Number(p.parent_path().parent_path().filename().string(), theme))
      continue;
    levels.push_back({theme, pack, level, p});
  }
  if (levels.empty()) {
    std::printf("no saved levels under %s\n", root.string().c_str());
    return 1;
  }
  // Directory order is unspecified; comparing numbers puts level 2 before level 10.
  std::sort(levels.begin(), levels.end(), [](const Found& a, const Found& b) {
    return std::tie(a.theme, a.pack, a.level) < std::tie(b.theme, b.pack, b.level);
  });

  int unsolved = 0;
  for (const Found& f : levels) {
    std::printf("%d/%d/%d: ", f.theme, f.pack, f.level);
    std::string error;
    auto grid = level_format::ReadGridStrict(ReadAll(f.grid), error);
    if (!grid || grid->rows() * grid->columns() > levelplay::MaxCells) {
      std::printf("unreadable grid (%s)\n", grid ? "too large" : error.c_str());
      ++unsolved;
      continue;
    }
    // The editor's info may leave pairs out (no target yet): read it as the game does.
    LevelInfo info;
    fs::path infoPath = f.grid;
    // += appends without a separator, so 12 becomes 12info. With no such file, info keeps its
    // defaults.
    infoPath += "info";
    if (fs::exists(infoPath, ec)) info = level_format::ReadInfo(ReadAll(infoPath));
    const levelplay::PlayBoard board(*grid);
    if (levelplay::StartingBalls(board).empty()) {
      std::printf("no start tile: there is no ball to roll\n");
      ++unsolved;
      continue;
    }
    // In order: ice, car, rolling off, the move limit and the state cap. The limit of 30 is
    // repeated in the failure message below.
    SolveOptions options{f.theme == ThemeIce, f.theme == ThemeCar, false, 30, 2'000'000};
    Solution s = Solve(board, options);
    if (s.status != Solution::Status::Solved && info.GameMode == GameMode::Timer) {
      // Timer levels may need the board changed behind the rolling ball.
      options.rolling = true;
      // This replaces the first result, so the status and move count printed belong to the rolling
      // search.
      s = Solve(board, options);
    }
    if (s.status == Solution::Status::Solved) {
      std::printf("solvable, minimum %d move%s%s", s.moves, s.moves == 1 ? "" : "s", options.rolling ? " (behind the ball)" : "");
      // A target that differs from the proven minimum is only reported; it does not count as
      // unsolved.
      if (info.MinMoves > 0) std::printf(", target %d%s", info.MinMoves, info.MinMoves == s.moves ? "" : " (not the minimum)");
      std::printf("\n");
    } else {
      // A capped search proves nothing either way, yet it counts here and makes the return value
      // 1.
      ++unsolved;
      std::printf("%s\n", s.status == Solution::Status::Capped ? "undecided: the search passed its state cap"
                                                               : "no solution in 30 moves or fewer");
    }
  }
  std::printf("%zu levels, %d not proven solvable\n", levels.size(), unsolved);
  return unsolved ? 1 : 0;
}

}  // namespace levelgen
