// Runs the real executable headless and checks exit codes, messages, the store and the log.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

struct RunResult {
  int code;
  std::string output;
};

RunResult Quenza(const std::string& args) {
  std::string cmd = std::string(QUENZA_EXE) + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class App : public ::testing::Test {
 protected:
  testing_support::TempDir data, assets;
  std::string Common() { return "--headless --data-dir " + data.str() + " --assets " + assets.str(); }
};

TEST_F(App, BadOptionsExitWithUsageErrors) {
  EXPECT_EQ(Quenza("--frames").code, 2);
  RunResult r = Quenza("--no-such-option");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("unknown option --no-such-option"), std::string::npos);
  r = Quenza("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("--screenshot FRAME:FILE.png"), std::string::npos);
}

TEST_F(App, BadSceneAndBadInputStopTheRun) {
  assets.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  RunResult r = Quenza(Common() + " --scene Broken --frames 2");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("unknown component type 'Nope'"), std::string::npos) << r.output;
  r = Quenza(Common() + " --scene Missing --frames 2");
  EXPECT_EQ(r.code, 1);
  data.Write("in.txt", "1 down 1 2\n2 wiggle\n");
  r = Quenza(Common() + " --scene Missing --input " + (data.path() / "in.txt").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("in.txt:2: unknown event 'wiggle'"), std::string::npos) << r.output;
}

TEST_F(App, ScriptedRunQuitsAfterItsFramesWithStoreAndLog) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  data.Write("in.txt", "2 tap Cam\n3 key back\n");
  RunResult r = Quenza(Common() + " --scene Empty --frames 5 --input " + (data.path() / "in.txt").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
  std::ifstream log(data.path() / "quenza.log");
  std::stringstream ss;
  ss << log.rdbuf();
  EXPECT_NE(ss.str().find("Stopped after 5 frames"), std::string::npos);
}

// True while some process holds the data folder's instance lock.
bool LockHeld(const std::filesystem::path& dir) {
  int fd = open((dir / "quenza.lock").c_str(), O_RDWR);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) flock(fd, LOCK_UN);
  close(fd);
  return held;
}

TEST_F(App, ASecondCopyOnTheSameDataFolderSaysSoAndLosesNothing) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  {
    engine::Prefs p((data.path() / "prefs.sqlite3").string());
    for (int i = 0; i < 81; ++i) p.SetInt("key" + std::to_string(i), i);
    ASSERT_TRUE(p.Save());
  }
  const std::string first = std::string(QUENZA_EXE) + " " + Common() + " --scene Empty --frames 100000000";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", ("exec " + first + " >/dev/null 2>&1").c_str(), nullptr);
    _exit(127);
  }
  for (int i = 0; i < 500 && !LockHeld(data.path()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(LockHeld(data.path()));
  RunResult second = Quenza(Common() + " --scene Empty --frames 5");
  EXPECT_EQ(second.code, 3) << second.output;
  EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // The killed copy leaves no stale lock: the next start plays, on every key.
  RunResult again = Quenza(Common() + " --scene Empty --frames 5");
  EXPECT_EQ(again.code, 0) << again.output;
  engine::Prefs p((data.path() / "prefs.sqlite3").string());
  for (int i = 0; i < 81; ++i) EXPECT_EQ(p.GetInt("key" + std::to_string(i), -1), i);
  for (const auto& e : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
}

TEST_F(App, AHeadlessRunWhoseStoreCannotBeWrittenSaysSoAndFails) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  data.Write("file", "x");
  const std::string fileAsFolder = (data.path() / "file").string();
  RunResult r = Quenza("--headless --data-dir " + fileAsFolder + " --assets " + assets.str() + " --scene Empty --frames 3");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Store: progress cannot be saved: the data folder"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("unreadable"), std::string::npos) << r.output;

  // A store that reads but cannot take a journal beside it.
  ASSERT_EQ(Quenza(Common() + " --scene Empty --frames 2").code, 0);
  std::filesystem::create_directory(data.path() / "prefs.sqlite3-journal");
  r = Quenza(Common() + " --scene Empty --frames 3");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("progress could not be saved"), std::string::npos) << r.output;
}

TEST_F(App, EndlessOrHugeInputScriptsAreRefusedBeforeTheyFillMemory) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  const std::filesystem::path huge = data.path() / "huge.txt";
  std::ofstream(huge).put('#');
  std::filesystem::resize_file(huge, (std::uintmax_t{16} << 20) + 1);
  for (const std::string& input : {huge.string(), std::string("/dev/zero")}) {
    RunResult r = Quenza("--headless --data-dir " + (data.path() / "d").string() + " --assets " + assets.str() +
                         " --scene Empty --frames 2 --input " + input);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("the input script " + input + " is larger than 16 MB"), std::string::npos) << r.output;
  }
}

TEST_F(App, FoldersGivenAsFilesAreRefused) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  RunResult r = Quenza(Common() + " --scene Empty --frames 2 --input " + assets.str());
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("is a folder"), std::string::npos) << r.output;

  std::filesystem::create_directories(data.path() / "sheet" / "CSV_Translations.tsv");
  r = Quenza(Common() + " --import-translations " + (data.path() / "sheet").string());
  EXPECT_NE(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("it is a folder, not a sheet"), std::string::npos) << r.output;
}

TEST_F(App, LevelsOutsideTheCatalogueAreRefused) {
  const std::string real = "--headless --data-dir " + data.str() + " --frames 2 --level ";
  for (const char* level : {"1/30000000/1", "1/1/2147483647", "1/99/1", "5/1/41", "1/1/99999999999", "6/1/1"}) {
    RunResult r = Quenza(real + level);
    EXPECT_EQ(r.code, 2) << level << ": " << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << level << ": " << r.output;
  }
  EXPECT_EQ(Quenza(real + "1/1/1").code, 0);
}

TEST_F(App, StoredCountersAtTheTopNeitherOverflowNorStopTheGame) {
  {
    engine::Prefs p((data.path() / "prefs.sqlite3").string());
    p.SetInt("quenza2_lastGameTheme", 2147483647);
    p.SetInt("quenza2_levelsPlayed", 2147483647);
    p.SetInt("quenza2_ratePromptLevelThreshold", 2147483647);
    ASSERT_TRUE(p.Save());
  }
  RunResult r = Quenza("--headless --data-dir " + data.str() + " --scene SceneGame --frames 30");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Stored theme 2147483647 is not a theme"), std::string::npos) << r.output;
}

}  // namespace
