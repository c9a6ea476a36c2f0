// The game's executable started as a process of its own (no shell), its output in a file, and
// ended by a signal: for tests of how a running game ends and what it leaves behind.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits (up to a minute) until `ready` holds, then a little longer, so what the game does in
  // the frame that made it true is done too.
  template <class Ready>
  bool WaitUntil(Ready ready) {
    for (int i = 0; i < 6000 && pid_ > 0; ++i) {
      if (ready()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool WaitForLog(const std::filesystem::path& dataDir, const std::string& text) {
    return WaitUntil([&] { return FileText(dataDir / "quenza.log").find(text) != std::string::npos; });
  }
  // Sends the signal and waits: the exit status, or minus the signal when one ended the game.
  int EndWith(int signal) {
    if (pid_ <= 0) return -1000;
    kill(pid_, signal);
    return Wait();
  }
  // Waits for the game to end by itself: as EndWith.
  int Wait() {
    if (pid_ <= 0) return -1000;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testing_support
