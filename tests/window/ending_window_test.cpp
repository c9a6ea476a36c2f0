// How a game in a window ends: a hang-up signal ends it as a closed window does, with its last
// save, and the exit status says when that save could not write.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_process.h"

namespace {

using testing_support::FileText;

// The game in a window playing level 2/1/1 on DIR/data, once its play scene has begun.
std::unique_ptr<testing_support::GameProcess> StartInWindow(const testing_support::TempDir& dir) {
  auto game = std::make_unique<testing_support::GameProcess>(
      std::vector<std::string>{QUENZA_EXE, "--size", "540x960", "--data-dir", (dir.path() / "data").string(),
                               "--level", "2/1/1"},
      (dir.path() / "out.txt").string());
  game->WaitForLog(dir.path() / "data", "Board origin");
  return game;
}

TEST(WindowEnding, AHangUpEndsTheGameWithItsLastSave) {
  testing_support::TempDir dir;
  auto game = StartInWindow(dir);
  EXPECT_EQ(game->EndWith(SIGHUP), 0) << FileText(dir.path() / "out.txt");
  engine::Prefs stored((dir.path() / "data" / "prefs.sqlite3").string());
  EXPECT_EQ(stored.GetInt("quenza2_lastGameTheme"), 2);  // written by the last save only
}

TEST(WindowEnding, ALastSaveThatCannotWriteFailsTheRun) {
  testing_support::TempDir dir;
  auto game = StartInWindow(dir);
  sqlite3* other = nullptr;
  sqlite3_open((dir.path() / "data" / "prefs.sqlite3").c_str(), &other);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(game->EndWith(SIGTERM), 1);
  sqlite3_close(other);
  EXPECT_NE(FileText(dir.path() / "out.txt").find("progress could not be saved"), std::string::npos)
      << FileText(dir.path() / "out.txt");
}

}  // namespace
