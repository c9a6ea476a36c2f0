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

#include <sqlite3.h>

#include <functional>
#include <vector>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_process.h"

namespace {

// Drives the built executable as a child process and judges it from outside, by exit status,
// printed text and the files left in its data folder. Short runs go through Quenza, which blocks
// until the program ends. Runs that must stay alive while the test acts go through GameProcess,
// and StartFirstCopy and StartPlaying wait for the folder lock or a log line before handing it
// over. A test prepares its scene, script or store first, then starts the program, and reads the
// store back once that run has ended.
struct RunResult {
  int code;
  std::string output;
};

RunResult Quenza(const std::string& args) {
  // The shell splits args, so paths in it must hold no spaces or shell characters. Standard error
  // joins the pipe, so messages are found on either stream.
  std::string cmd = std::string(QUENZA_EXE) + " " + args + " 2>&1";
  // The code stays -1 if the pipe cannot be opened; exit statuses run from 0 to 255, so no
  // expected code matches it.
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // A line longer than 511 characters arrives in pieces, which the appending joins again.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // Waits for the child. The output has been read to its end by now, so the child cannot be stuck
  // on a full pipe.
  int status = pclose(p);
  // WEXITSTATUS means something only after a normal exit. A crash shows as -1, or as 128 plus the
  // signal number if the shell reports it, such as 139 for signal 11.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class App : public ::testing::Test {
 protected:
  testing_support::TempDir data, assets;
  std::string Common() { return "--headless --data-dir " + data.str() + " --assets " + assets.str(); }
  // The options of Common() as separate arguments, program first, for GameProcess, which takes a
  // list and not a command line.
  std::vector<std::string> CommonArgs() {
    return {QUENZA_EXE, "--headless", "--data-dir", data.str(), "--assets", assets.str()};
  }
  // A first copy on the data folder, once it holds the folder's lock.
  std::unique_ptr<testing_support::GameProcess> StartFirstCopy();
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
  // The scene is missing here too, yet the status is 2 and not the 1 of the run before: the script
  // is judged ahead of the scene.
  r = Quenza(Common() + " --scene Missing --input " + (data.path() / "in.txt").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("in.txt:2: unknown event 'wiggle'"), std::string::npos) << r.output;
}

TEST_F(App, ScriptedRunQuitsAfterItsFramesWithStoreAndLog) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  // The back key does not cut the run short: the log must still report 5 frames.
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
  // The lock sits on the folder itself, not on a file inside it.
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  // LOCK_NB makes a taken lock fail at once instead of waiting. A flock belongs to one opening of
  // the folder, so this new descriptor conflicts with any other holder.
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  // Success means the probe itself now owns the lock, so it gives it back.
  if (!held) flock(fd, LOCK_UN);
  close(fd);
  return held;
}

// The scene Empty must exist before the call. The outcome of the wait is not passed on, so both
// callers assert LockHeld themselves.
std::unique_ptr<testing_support::GameProcess> App::StartFirstCopy() {
  std::vector<std::string> args = CommonArgs();
  args.insert(args.end(), {"--scene", "Empty", "--frames", "100000000"});
  auto game = std::make_unique<testing_support::GameProcess>(args, (assets.path() / "first.txt").string());
  game->WaitUntil([&] { return LockHeld(data.path()); });
  return game;
}

TEST_F(App, ASecondCopyOnTheSameDataFolderSaysSoAndLosesNothing) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  {
    engine::Prefs p((data.path() / "prefs.sqlite3").string());
    // Each of the 81 values equals its key's number, so the -1 default used when reading back
    // exposes a lost key.
    for (int i = 0; i < 81; ++i) p.SetInt("key" + std::to_string(i), i);
    ASSERT_TRUE(p.Save());
  }
  auto first = StartFirstCopy();
  ASSERT_TRUE(LockHeld(data.path()));
  RunResult second = Quenza(Common() + " --scene Empty --frames 5");
  EXPECT_EQ(second.code, 3) << second.output;
  EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
  // SIGKILL cannot be caught, so no closing code runs; the kernel drops the lock when it closes
  // the dead process's descriptors.
  first->EndWith(SIGKILL);
  // The killed copy leaves no stale lock: the next start plays, on every key.
  RunResult again = Quenza(Common() + " --scene Empty --frames 5");
  EXPECT_EQ(again.code, 0) << again.output;
  engine::Prefs p((data.path() / "prefs.sqlite3").string());
  for (int i = 0; i < 81; ++i) EXPECT_EQ(p.GetInt("key" + std::to_string(i), -1), i);
  for (const auto& e : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
}

// The game playing level 2/1/1 on `dir`, once its play scene has begun.
std::unique_ptr<testing_support::GameProcess> StartPlaying(const testing_support::TempDir& dir) {
  // Unlike Common(), this passes no --assets, so the level comes from the program's default
  // assets.
  auto game = std::make_unique<testing_support::GameProcess>(
      std::vector<std::string>{QUENZA_EXE, "--headless", "--data-dir", dir.str(), "--level", "2/1/1", "--frames", "100000000"},
      (dir.path() / "out.txt").string());
  game->WaitForLog(dir.path(), "Board origin");
  return game;
}

int StoredTheme(const std::filesystem::path& dataDir) {
  engine::Prefs p((dataDir / "prefs.sqlite3").string());
  // The -1 for a missing key cannot pass for the 2 expected after playing level 2/1/1.
  return p.GetInt("quenza2_lastGameTheme", -1);
}

TEST_F(App, SignalsEndTheGameAsAClosedWindowDoesWithItsFinalSave) {
  // The play scene stores the theme it plays without a flush: only the final save writes it.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    // A new folder each round, so a theme saved under the previous signal cannot satisfy this one.
    testing_support::TempDir dir;
    auto game = StartPlaying(dir);
    // By default each of these signals kills a process outright; status 0 needs the game to catch
    // it and leave normally.
    EXPECT_EQ(game->EndWith(signal), 0) << testing_support::FileText(dir.path() / "out.txt");
    EXPECT_EQ(StoredTheme(dir.path()), 2);
    EXPECT_NE(testing_support::FileText(dir.path() / "quenza.log").find("Ending on signal"), std::string::npos);
  }
}

TEST_F(App, TheExitStatusSaysWhetherTheLastSaveWrote) {
  class Locker {
   public:
    explicit Locker(const std::filesystem::path& file) {
      sqlite3_open(file.c_str(), &db_);
      // BEGIN EXCLUSIVE takes the lock at once, not at the first write. It fails if another
      // connection is using the store at that moment, hence locked().
      locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing the connection rolls back the open transaction, which frees the lock.
    ~Locker() { sqlite3_close(db_); }
    bool locked() const { return locked_; }

   private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
  };
  {
    // A lock released while the last save waits: saved, status 0.
    testing_support::TempDir dir;
    auto game = StartPlaying(dir);
    // Taken only once the game is playing, so it blocks the last save and not the start.
    auto lock = std::make_unique<Locker>(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(lock->locked());
    // EndWith blocks this thread until the game exits, so another thread has to free the lock
    // meanwhile.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      lock.reset();
    });
    const int code = game->EndWith(SIGTERM);
    // Joined before the checks and before lock goes out of scope, since the thread uses it by
    // reference.
    release.join();
    EXPECT_EQ(code, 0) << testing_support::FileText(dir.path() / "out.txt");
    EXPECT_EQ(StoredTheme(dir.path()), 2);
  }
  {
    // A lock held past every attempt: the game says so and fails.
    testing_support::TempDir dir;
    auto game = StartPlaying(dir);
    // Lives until the block ends, after EndWith has returned, so no retry of the save can succeed.
    Locker lock(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(lock.locked());
    EXPECT_EQ(game->EndWith(SIGTERM), 1);
    const std::string out = testing_support::FileText(dir.path() / "out.txt");
    EXPECT_NE(out.find("progress could not be saved"), std::string::npos) << out;
    EXPECT_NE(out.find("locked by another program"), std::string::npos) << out;
  }
}

TEST_F(App, ASecondCopyIsStoppedWhateverBecomesOfTheLockFile) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  auto first = StartFirstCopy();
  ASSERT_TRUE(LockHeld(data.path()));
  const std::filesystem::path lockFile = data.path() / "quenza.lock";
  // The actions run in order against the same live first copy. remove_all clears whatever the
  // previous one left, file or folder, and accepts a missing path. None of them touches the data
  // folder's own lock, so every second start must still get status 3.
  const std::vector<std::pair<const char*, std::function<void()>>> bypasses = {
      {"deleted", [&] { std::filesystem::remove_all(lockFile); }},
      {"a folder", [&] {
         std::filesystem::remove_all(lockFile);
         std::filesystem::create_directory(lockFile);
       }},
      {"a link elsewhere", [&] {
         std::filesystem::remove_all(lockFile);
         std::filesystem::create_symlink("/dev/null", lockFile);
       }},
  };
  for (const auto& [name, bypass] : bypasses) {
    SCOPED_TRACE(name);
    bypass();
    RunResult second = Quenza(Common() + " --scene Empty --frames 5");
    EXPECT_EQ(second.code, 3) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
  }
}

TEST_F(App, DataFoldersThatCannotBeCheckedAreSaidNotACrash) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  // A link that points to itself: resolving any path through it fails with a loop error.
  std::filesystem::create_directory_symlink(data.path() / "loop", data.path() / "loop");
  // A 300-character name exceeds the 255 that common file systems allow, so even asking whether
  // that folder exists gives an error.
  for (const std::filesystem::path& dir : {data.path() / std::string(300, 'd'), data.path() / "loop" / "inner"}) {
    RunResult r = Quenza("--headless --data-dir " + dir.string() + " --assets " + assets.str() + " --scene Empty --frames 3");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Store: progress cannot be saved: the data folder"), std::string::npos) << r.output;
  }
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
  // SQLite keeps its rollback journal under the store's name plus "-journal". A folder in that
  // place stops the journal from being created, so writes fail while reads still work.
  std::filesystem::create_directory(data.path() / "prefs.sqlite3-journal");
  r = Quenza(Common() + " --scene Empty --frames 3");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("progress could not be saved"), std::string::npos) << r.output;
}

TEST_F(App, EndlessOrHugeInputScriptsAreRefusedBeforeTheyFillMemory) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  const std::filesystem::path huge = data.path() / "huge.txt";
  std::ofstream(huge).put('#');
  // Grows the file to 16777217 bytes, one past 16 MB, without writing them out.
  std::filesystem::resize_file(huge, (std::uintmax_t{16} << 20) + 1);
  // /dev/zero has no useful size and never ends, so a check of the file size alone would not stop
  // it; the reading itself needs the limit.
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

  // The folder bears the name of a sheet file, so a test for mere existence would accept it.
  std::filesystem::create_directories(data.path() / "sheet" / "CSV_Translations.tsv");
  r = Quenza(Common() + " --import-translations " + (data.path() / "sheet").string());
  EXPECT_NE(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("is a folder, not a file"), std::string::npos) << r.output;
}

TEST_F(App, LevelsOutsideTheCatalogueAreRefused) {
  const std::string real = "--headless --data-dir " + data.str() + " --frames 2 --level ";
  // 2147483647 is the largest 32-bit int, where adding one overflows, and 99999999999 does not fit
  // in one at all.
  for (const char* level : {"1/30000000/1", "1/1/2147483647", "1/99/1", "5/1/41", "1/1/99999999999", "6/1/1"}) {
    RunResult r = Quenza(real + level);
    EXPECT_EQ(r.code, 2) << level << ": " << r.output;
    // The undefined behaviour sanitizer prints this phrase and by default lets the program go on,
    // so the exit status alone would not reveal an overflow.
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << level << ": " << r.output;
  }
  // The same options with a real level succeed, so the refusals above come from the level alone.
  EXPECT_EQ(Quenza(real + "1/1/1").code, 0);
}

TEST_F(App, StoredCountersAtTheTopNeitherOverflowNorStopTheGame) {
  {
    engine::Prefs p((data.path() / "prefs.sqlite3").string());
    p.SetInt("quenza2_lastGameTheme", 2147483647);
    // A count at the int maximum has no room for one more level: a plain increment would be
    // undefined behaviour.
    p.SetInt("quenza2_levelsPlayed", 2147483647);
    p.SetInt("quenza2_ratePromptLevelThreshold", 2147483647);
    ASSERT_TRUE(p.Save());
  }
  // No --level is given, so the theme comes from the store; the bad value must be reported and the
  // run still finish.
  RunResult r = Quenza("--headless --data-dir " + data.str() + " --scene SceneGame --frames 30");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Stored theme 2147483647 is not a theme"), std::string::npos) << r.output;
}

}  // namespace
