// The key-value store: typed values, flushes, reopening, corruption and a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::TempDir;

TEST(Prefs, TypedValuesDefaultsAndKinds) {
  engine::Prefs p;
  EXPECT_EQ(p.GetInt("a", 7), 7);
  EXPECT_FALSE(p.HasKey("a"));
  p.SetInt("a", 3);
  p.SetFloat("f", 2.5f);
  p.SetString("s", "héllo|,:");
  EXPECT_EQ(p.GetInt("a"), 3);
  EXPECT_FLOAT_EQ(p.GetFloat("f"), 2.5f);
  EXPECT_EQ(p.GetString("s"), "héllo|,:");
  EXPECT_EQ(p.GetFloat("a", -1.0f), -1.0f);  // another kind reads as the default
  EXPECT_EQ(p.GetString("a", "d"), "d");
  p.SetString("a", "now text");
  EXPECT_EQ(p.GetInt("a", 9), 9);
  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  p.DeleteKey("never");
}

TEST(Prefs, FlushAndReopenKeepEverythingWritten) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  {
    engine::Prefs p(path);
    p.SetInt("quenza2_keys", 2);
    p.SetFloat("vol", 0.25f);
    p.SetString("lang", "French");
    p.SetInt("gone", 1);
    EXPECT_TRUE(p.Save());
    p.DeleteKey("gone");
    p.SetInt("quenza2_keys", 5);
    EXPECT_TRUE(p.Save());
  }
  engine::Prefs q(path);
  EXPECT_EQ(q.GetInt("quenza2_keys"), 5);
  EXPECT_FLOAT_EQ(q.GetFloat("vol"), 0.25f);
  EXPECT_EQ(q.GetString("lang"), "French");
  EXPECT_FALSE(q.HasKey("gone"));
  q.DeleteAll();
  q.SetInt("only", 1);
  q.Save();
  engine::Prefs r(path);
  EXPECT_FALSE(r.HasKey("lang"));
  EXPECT_EQ(r.GetInt("only"), 1);
}

TEST(Prefs, CorruptFileIsMovedAsideNeverOverwritten) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  std::string junk(4096, 'x');
  std::ofstream(path, std::ios::binary) << junk;
  engine::Prefs p(path);
  ASSERT_FALSE(p.movedAsidePath().empty());
  std::ifstream moved(p.movedAsidePath(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, junk);
  EXPECT_FALSE(p.HasKey("x"));
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save());
  engine::Prefs again(path);
  EXPECT_EQ(again.GetInt("x"), 1);
}

TEST(Prefs, KilledProcessKeepsExactlyWhatItFlushed) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs p(path);
    p.SetInt("flushed", 1);
    p.SetString("text", "kept");
    p.Save();
    p.SetInt("unflushed", 1);
    p.SetInt("flushed", 2);
    char c = 'k';
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  engine::Prefs p(path);
  EXPECT_EQ(p.GetInt("flushed"), 1);
  EXPECT_EQ(p.GetString("text"), "kept");
  EXPECT_FALSE(p.HasKey("unflushed"));
}

TEST(Prefs, FileFormatIsReadableByOtherTools) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  {
    engine::Prefs p(path);
    p.SetInt("k", 4);
    p.Save();
  }
  // The header of an SQLite 3 file, and the table and kind as other tools read them.
  std::ifstream in(path, std::ios::binary);
  std::string head(16, '\0');
  in.read(head.data(), 16);
  EXPECT_EQ(head, std::string("SQLite format 3\0", 16));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"), std::string::npos);
}

}  // namespace
