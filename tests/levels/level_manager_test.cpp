// Level resources through the engine: presence, level counts, and the writers into the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/level_manager.h"
#include "tests/levels/levels_fixture.h"

namespace {

namespace fs = std::filesystem;
using levels_testing::LevelsTest;
using Hint = HintAction::HintType;

// Runs the level readers and writers against two separate temporary folders: packaged assets,
// which the readers use, and the data folder, which the writers fill. The fixture writes small
// text resources for a theme, pack and level, and the readers must turn them into a grid, an info
// record and hint steps. The writer tests then compare the stored bytes, which ReadAll fetches in
// binary mode so that no line-break translation hides a difference. Failures show up as a false
// result and a log line, so the engine must be running before a test inspects the log.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LevelResources : public LevelsTest {};

TEST_F(LevelResources, ReadersFindTheThreeResourcesOfALevel) {
  // The theme's number, the pack and the level form the path, so these texts land in
  // levels/2/3/12, levels/2/3/12info and levels/2/3/12hint.
  WriteLevel(GameTheme::Car, 3, 12, "1,2|3,4", "minMoves,7|mode,2|timer,25", "move:1,2,1,0");
  auto grid = LevelManager::GetLevel(GameTheme::Car, 3, 12);
  ASSERT_TRUE(grid);
  // At takes the row first: row 1, column 0 of "1,2|3,4" is 3, while swapped arguments would give
  // 2.
  EXPECT_EQ(grid->At(1, 0), 3);
  LevelInfo info = LevelManager::GetLevelInfo(GameTheme::Car, 3, 12);
  EXPECT_EQ(info.MinMoves, 7);
  EXPECT_EQ(info.GameMode, GameMode::Timer);
  EXPECT_EQ(info.TimerCountDown(), 25);
  // Four values mean ball 0, so the step goes from (1,2) to (1,0).
  EXPECT_EQ(LevelManager::GetLevelHints(GameTheme::Car, 3, 12), (std::vector<HintAction>{{Hint::Move, 0, 1, 2, 1, 0}}));
  EXPECT_TRUE(Logged("LEVEL HINTS:move:1,2,1,0 FILE:levels/2/3/12hint"));
}

TEST_F(LevelResources, MissingResourcesGiveNullDefaultsAndNoSteps) {
  EXPECT_FALSE(LevelManager::GetLevel(GameTheme::Normal, 1, 1));
  LevelInfo info = LevelManager::GetLevelInfo(GameTheme::Normal, 1, 1);
  EXPECT_EQ(info.MinMoves, 0);
  EXPECT_EQ(info.GameMode, GameMode::None);
  EXPECT_EQ(info.TimerCountDown(), 10);
  EXPECT_TRUE(LevelManager::GetLevelHints(GameTheme::Normal, 1, 1).empty());
  // An absent hint resource is an ordinary case and leaves no line in the log.
  EXPECT_FALSE(Logged("LEVEL HINTS:"));
}

TEST_F(LevelResources, OnlyATextResourceCounts) {
  fs::create_directories(assets.path() / "levels/1/1/2");  // a folder where the grid would be
  EXPECT_FALSE(LevelManager::GetLevel(GameTheme::Normal, 1, 2));
  // WriteLevel leaves out empty texts and so creates nothing here; the empty grid has to be
  // written directly through assets.
  WriteLevel(GameTheme::Normal, 1, 3, "", "", "");
  assets.Write("levels/1/1/3", "");  // an empty grid text is present
  auto grid = LevelManager::GetLevel(GameTheme::Normal, 1, 3);
  ASSERT_TRUE(grid);
  // Empty text still splits into one row with one cell, and that cell reads as 0, so presence and
  // emptiness stay distinct.
  EXPECT_EQ(grid->rows(), 1);
  EXPECT_EQ(grid->columns(), 1);
  EXPECT_EQ(grid->At(0, 0), 0);
}

TEST_F(LevelResources, LevelCountIsTheNumberOfInfoResources) {
  // Each level gets three files, yet the count must be 40 and not 120, because just the info
  // resource is counted.
  for (int level = 1; level <= 40; ++level) WriteLevel(GameTheme::Temple, 2, level, "1", "minMoves,1", "move:0,0,0,0");
  EXPECT_EQ(LevelManager::GetNumLevels(GameTheme::Temple, 2), 40);
  assets.Write("levels/1/4/1INFO", "x");  // the name test is case-sensitive
  assets.Write("levels/1/4/1", "x");
  EXPECT_EQ(LevelManager::GetNumLevels(GameTheme::Normal, 4), 0);
  EXPECT_EQ(LevelManager::GetNumLevels(GameTheme::Ice, 1), 0);  // no folder
}

class LevelWriters : public LevelsTest {
 protected:
  fs::path DataFile(const std::string& relative) { return data.path() / relative; }
};

TEST_F(LevelWriters, StoreTheLevelInTheDataFolderInTheReadersFormats) {
  LevelGrid grid(2, 3);
  grid.At(0, 0) = 12;
  grid.At(1, 2) = -1;
  // The three steps cover both lengths: a move of ball 0 is stored with four values, while the
  // move of ball 2 and the roll put the ball index in front, giving five.
  std::vector<HintAction> hints = {{Hint::Move, 0, 1, 2, 1, 0}, {Hint::Roll, 1, 0, 0, 0, 0}, {Hint::Move, 2, 3, 3, 2, 3}};
  ASSERT_TRUE(LevelManager::WriteLevelDataToTxt(GameTheme::Ice, 2, 5, grid));
  ASSERT_TRUE(LevelManager::WriteLevelInfoToTxt(GameTheme::Ice, 2, 5, 9, GameMode::Timer, 30));
  ASSERT_TRUE(LevelManager::WriteLevelHints(hints, GameTheme::Ice, 2, 5));

  EXPECT_EQ(ReadAll(DataFile("levels/3/2/5")), "12,0,0|0,0,-1");
  EXPECT_EQ(ReadAll(DataFile("levels/3/2/5info")), "minMoves,9|mode,2|timer,30");
  EXPECT_EQ(ReadAll(DataFile("levels/3/2/5hint")), "move:1,2,1,0|roll:1,0,0,0,0|move:2,3,3,2,3");
  // Reading the stored text back must give equal objects, which ties the writers to the parsers: a
  // format change on one side alone fails here.
  EXPECT_EQ(LevelManager::ParseLevelGrid(ReadAll(DataFile("levels/3/2/5")), "x"), grid);
  EXPECT_EQ(LevelManager::ParseLevelHints(ReadAll(DataFile("levels/3/2/5hint")), "x"), hints);
  // Level files have no extension, so a leftover working file such as "5.tmp" would be caught.
  for (const auto& entry : fs::directory_iterator(DataFile("levels/3/2")))
    EXPECT_EQ(entry.path().extension(), "") << "left behind: " << entry.path();

  // The readers keep reading the packaged level.
  EXPECT_FALSE(LevelManager::GetLevel(GameTheme::Ice, 2, 5));
}

TEST_F(LevelWriters, AnAbsentTargetKeepsTheOneTheLevelHasAndNeverWritesZero) {
  WriteLevel(GameTheme::Normal, 1, 1, "1", "minMoves,7|mode,1");
  // With no target given, the 7 comes from the packaged info, as nothing has been stored in the
  // data folder yet. The mode and timer are still the ones passed in.
  ASSERT_TRUE(LevelManager::WriteLevelInfoToTxt(GameTheme::Normal, 1, 1, std::nullopt, GameMode::Relax, 0));
  EXPECT_EQ(ReadAll(DataFile("levels/1/1/1info")), "minMoves,7|mode,1|timer,0");

  // A target stored here before wins over the packaged one.
  ASSERT_TRUE(LevelManager::WriteLevelInfoToTxt(GameTheme::Normal, 1, 1, 5, GameMode::Relax, 0));
  ASSERT_TRUE(LevelManager::WriteLevelInfoToTxt(GameTheme::Normal, 1, 1, std::nullopt, GameMode::Timer, 12));
  EXPECT_EQ(ReadAll(DataFile("levels/1/1/1info")), "minMoves,5|mode,2|timer,12");

  // No target anywhere: the pair is left out.
  ASSERT_TRUE(LevelManager::WriteLevelInfoToTxt(GameTheme::Normal, 1, 2, std::nullopt, std::nullopt, 12));
  EXPECT_EQ(ReadAll(DataFile("levels/1/1/2info")), "timer,12");
}

TEST_F(LevelWriters, ReportFailureWhenNothingCanBeStored) {
  LevelGrid grid(1, 1);
  // Pack 0, the None theme and a grid without cells are each refused, although the data folder is
  // usable at this point.
  EXPECT_FALSE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 0, 1, grid));
  EXPECT_FALSE(LevelManager::WriteLevelDataToTxt(GameTheme::None, 1, 1, grid));
  EXPECT_FALSE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 1, 1, LevelGrid()));
  // A file where the levels folder should be.
  std::ofstream(DataFile("levels")) << "in the way";
  // A plain file now holds the name "levels", so the folders below it cannot be created and even a
  // valid grid fails.
  EXPECT_FALSE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 1, 1, grid));
  EXPECT_FALSE(LevelManager::WriteLevelHints({}, GameTheme::Normal, 1, 1));
  EXPECT_TRUE(Logged("LEVEL SAVE FAILED:"));
}

TEST_F(LevelWriters, AnOldFileIsReplacedWhole) {
  // The old text has nine cells and the new one two; overwriting without truncating would leave
  // the old tail behind "0,0".
  LevelGrid big(3, 3), small(1, 2);
  ASSERT_TRUE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 1, 1, big));
  ASSERT_TRUE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 1, 1, small));
  EXPECT_EQ(ReadAll(DataFile("levels/1/1/1")), "0,0");
}

// Builds its own engine because the shared fixture supplies a data folder. The singletons are
// reset first so that none carries state from an earlier test.
TEST(LevelWritersWithoutDataFolder, ReportFailure) {
  levels_testing::ResetProcessState();
  testing_support::TempDir assets;
  engine::EngineOptions o;
  o.assetsDir = assets.str();
  o.logToStderr = false;
  // Lines must be kept in memory, or the Contains check at the end would have nothing to search.
  o.keepLogLines = true;
  engine::Engine e(o);
  EXPECT_FALSE(LevelManager::WriteLevelDataToTxt(GameTheme::Normal, 1, 1, LevelGrid(1, 1)));
  EXPECT_TRUE(e.log().Contains("LEVEL SAVE FAILED: no data folder"));
}

}  // namespace
