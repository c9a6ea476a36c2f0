// levelgen --check over a data folder: what the editor saved is reported solvable with its minimum.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/engine_fixture.h"
#include "tests/window/run_process.h"

namespace {

using testing_support::TempDir;

std::string Check(const TempDir& data, int& code) {
  TempDir out;
  const std::string file = (out.path() / "out.txt").string();
  code = window_testing::RunProcess({LEVELGEN_EXE, "--check", data.str()}, file);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SavedLevelCheck, ReportsSolvableLevelsTheirMinimumAndTheRest) {
  TempDir data;
  // Normal 1-2 as shipped (one slide), saved without a target; a board without a start tile.
  data.Write("levels/1/1/2", "1,15,10,13|12,18,12,15|10,18,4,0|14,18,8,13");
  data.Write("levels/1/1/2info", "mode,1|timer,0");
  data.Write("levels/1/1/2hint", "");
  data.Write("levels/2/3/4", "1,0|0,0");
  int code = 0;
  const std::string out = Check(data, code);
  EXPECT_NE(out.find("1/1/2: solvable, minimum 1 move"), std::string::npos) << out;
  EXPECT_NE(out.find("2/3/4: no start tile"), std::string::npos) << out;
  EXPECT_EQ(code, 1);

  TempDir solvable;
  solvable.Write("levels/1/1/2", "1,15,10,13|12,18,12,15|10,18,4,0|14,18,8,13");
  solvable.Write("levels/1/1/2info", "minMoves,3|mode,1|timer,0");
  const std::string ok = Check(solvable, code);
  EXPECT_NE(ok.find("minimum 1 move, target 3 (not the minimum)"), std::string::npos) << ok;
  EXPECT_EQ(code, 0);
}

}  // namespace
