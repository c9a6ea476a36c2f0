// How a game in a window ends: a hang-up signal ends it as a closed window does, with its last
// save, and the exit status says when that save could not write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"

extern char** environ;

namespace {

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The game in a window on `data`, started once its play scene has begun.
class WindowGame {
 public:
  WindowGame(const std::filesystem::path& data, const std::string& output) {
    const std::vector<std::string> args = {QUENZA_EXE, "--size", "540x960", "--data-dir", data.string(),
                                           "--level", "2/1/1"};
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 6000 && pid_ > 0 && Text(data / "quenza.log").find("Board origin") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the scene's first frame
  }
  ~WindowGame() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // The exit status after the signal, or -signal when the signal ended it.
  int EndWith(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

TEST(WindowEnding, AHangUpEndsTheGameWithItsLastSave) {
  testing_support::TempDir dir;
  WindowGame game(dir.path() / "data", (dir.path() / "out.txt").string());
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.EndWith(SIGHUP), 0) << Text(dir.path() / "out.txt");
  engine::Prefs stored((dir.path() / "data" / "prefs.sqlite3").string());
  EXPECT_EQ(stored.GetInt("quenza2_lastGameTheme"), 2);  // written by the last save only
}

TEST(WindowEnding, ALastSaveThatCannotWriteFailsTheRun) {
  testing_support::TempDir dir;
  WindowGame game(dir.path() / "data", (dir.path() / "out.txt").string());
  ASSERT_TRUE(game.started());
  sqlite3* other = nullptr;
  sqlite3_open((dir.path() / "data" / "prefs.sqlite3").c_str(), &other);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(game.EndWith(SIGTERM), 1);
  sqlite3_close(other);
  EXPECT_NE(Text(dir.path() / "out.txt").find("progress could not be saved"), std::string::npos)
      << Text(dir.path() / "out.txt");
}

}  // namespace
