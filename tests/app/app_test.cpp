// Runs the real executable headless and checks exit codes, messages, the store and the log.
#include <gtest/gtest.h>

#include <sys/wait.h>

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

}  // namespace
