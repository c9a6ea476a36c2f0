// Kills the real game in the editor's save just before each of its disk calls (and the store's
// around it; the fault-injection tool's preload library numbers them), and checks after each kill
// that the saved level reads as the old one or the new one, never a mix of the two.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/store/data_files.h"
#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct Level {
  std::optional<std::string> grid, info, hint;
  bool operator==(const Level&) const = default;
};

void PrintTo(const Level& l, std::ostream* o) {
  *o << "grid " << l.grid.value_or("-") << " info " << l.info.value_or("-") << " hint " << l.hint.value_or("-");
}

// What the game's reader sees: a set left half-renamed by a kill is finished first.
Level Read(const fs::path& data) {
  auto read = [&](const char* path) { return engine::DataFiles::ReadUnder(data.string(), path, 1 << 20).text; };
  return {read("levels/1/1/5"), read("levels/1/1/5info"), read("levels/1/1/5hint")};
}

// The editor on Normal 1/1/5: clear the board, save, a few frames more. Returns the wait status.
int RunSave(const fs::path& data, const fs::path& script, long killAt, const fs::path& record) {
  const std::string exe = QUENZA_EXE, assets = testing_support::RepoAssets();
  std::vector<std::string> args{exe, "--headless", "--data-dir", data.string(), "--assets", assets, "--scene",
                                "SceneLevelEditor", "--input", script.string(), "--frames", "12"};
  std::vector<std::string> env{"LD_PRELOAD=" FAULT_LIBRARY, "QUENZA_FAULT_DIR=" + data.string(),
                               "QUENZA_FAULT_RECORD=" + record.string(), "QUENZA_FAULT_ACTION=kill",
                               "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  if (killAt > 0) env.push_back("QUENZA_FAULT_AT=" + std::to_string(killAt));
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(EditorSaveKill, AKillAtEachWriteSyncAndRenameLeavesTheOldLevelOrTheNewOne) {
  TempDir work;
  const fs::path start = work.path() / "start";
  {
    // The editor's selection, and a level saved before with a grid, an info and a hint of its own.
    engine::Prefs store((start / "prefs.sqlite3").string());
    store.SetInt("le_ct", 1);
    store.SetInt("le_cl_1_1", 5);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_TRUE(engine::DataFiles::WriteAll(
      start.string(), {{"levels/1/1/5", "1,2,3|4,5,6|7,8,9"}, {"levels/1/1/5info", "minMoves,7|mode,1"},
                       {"levels/1/1/5hint", "move:0,0,1,0"}}));
  const Level old = Read(start);
  const fs::path script = work.path() / "save.txt";
  std::ofstream(script) << "3 key b\n5 key v\n";
  const fs::path record = work.path() / "record";

  auto fresh = [&](const fs::path& d) {
    fs::remove_all(d);
    fs::copy(start, d, fs::copy_options::recursive);
  };
  const fs::path whole = work.path() / "whole";
  fresh(whole);
  const int status = RunSave(whole, script, 0, record);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const Level saved = Read(whole);
  ASSERT_NE(saved, old);
  ASSERT_NE(saved.grid, old.grid);
  ASSERT_NE(saved.info, old.info);
  ASSERT_NE(saved.hint, old.hint);
  // Every call the run made on its data folder: the store's as well as the save's.
  long calls = 0;
  {
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) ++calls;
  }
  ASSERT_GE(calls, 10) << "the save's writes were not seen";

  int sawOld = 0, sawNew = 0;
  for (long at = 1; at <= calls; ++at) {
    const fs::path d = work.path() / ("kill" + std::to_string(at));
    fresh(d);
    const int killed = RunSave(d, script, at, work.path() / "kill-record");
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "call " << at << ": " << killed;
    const Level after = Read(d);
    EXPECT_TRUE(after == old || after == saved) << "killed before call " << at << " of " << calls << ": "
                                                << testing::PrintToString(after);
    sawOld += after == old;
    sawNew += after == saved;
    fs::remove_all(d);
  }
  // Both sides of the commit were hit.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

}  // namespace
