// The key-value store: typed values, flushes, reopening, corruption and a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::TempDir;

TEST(Prefs, TypedValuesDefaultsAndKinds) {
  engine::Prefs p;
  // Reading with a default must not create the key, which the HasKey check after it confirms.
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
  // A key holds one value of one kind: storing text replaces the int, so GetInt falls back to its
  // default of 9.
  p.SetString("a", "now text");
  EXPECT_EQ(p.GetInt("a", 9), 9);
  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  // Deleting a key that was never set has to pass quietly.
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
    // The key is already on disk from the first Save, so the second one has to carry a removal as
    // well as the changed value 5.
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
  // Opened while q is still alive, so r sees what q flushed to the file and not what q holds in
  // memory.
  engine::Prefs r(path);
  EXPECT_FALSE(r.HasKey("lang"));
  EXPECT_EQ(r.GetInt("only"), 1);
}

TEST(Prefs, CorruptFileIsMovedAsideNeverOverwritten) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  // 4096 bytes of x do not start with the SQLite header, so the file cannot be opened as a
  // database.
  std::string junk(4096, 'x');
  std::ofstream(path, std::ios::binary) << junk;
  engine::Prefs p(path);
  ASSERT_FALSE(p.movedAsidePath().empty());
  std::ifstream moved(p.movedAsidePath(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, junk);
  EXPECT_FALSE(p.HasKey("x"));
  // After the move a fresh store takes the old path, and it must accept and keep values like any
  // other.
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save());
  engine::Prefs again(path);
  EXPECT_EQ(again.GetInt("x"), 1);
}

// Another connection on the file, as the sqlite3 shell or a second program would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // Closing a connection rolls back its open transaction, so a lock taken through Exec lasts until
  // this object is destroyed.
  ~OtherConnection() { sqlite3_close(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

// Counts the entries directly inside the folder whose name contains the fragment; subfolders count
// by name but are not searched.
int FilesNamed(const std::filesystem::path& dir, const std::string& fragment) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(fragment) != std::string::npos) ++n;
  return n;
}

// Stores key0 = 0, key1 = 1 and so on, then closes the store on return, so that callers start with
// a file nobody holds. With zero keys it still leaves a database with its table.
std::string StoreWithKeys(const TempDir& dir, int keys) {
  std::string path = (dir.path() / "prefs.sqlite3").string();
  engine::Prefs p(path);
  for (int i = 0; i < keys; ++i) p.SetInt("key" + std::to_string(i), i);
  EXPECT_TRUE(p.Save());
  return path;
}

TEST(Prefs, LockedStoreIsNeverTakenForCorrupt) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 81);
  {
    // A writer holding the lock past the wait: nothing can be read, nothing is written or moved.
    OtherConnection other(path);
    // An exclusive transaction shuts out readers as well as writers, so the store cannot even load
    // its values within the wait of 100.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    engine::Prefs p(path, 100);
    EXPECT_TRUE(p.movedAsidePath().empty());
    EXPECT_FALSE(p.writable());
    EXPECT_NE(p.problem().find("locked"), std::string::npos) << p.problem();
    p.SetInt("key0", 999);
    EXPECT_FALSE(p.Save());
  }
  {
    // A reader holding the write lock: the values are read, the store runs without writing.
    OtherConnection other(path);
    // An immediate transaction reserves writing but still lets others read, which is why key80 is
    // available here although the store is not writable.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    engine::Prefs p(path, 100);
    EXPECT_FALSE(p.writable());
    EXPECT_EQ(p.GetInt("key80"), 80);
  }
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 0);
  engine::Prefs after(path);
  EXPECT_TRUE(after.writable());
  // The default of -1 tells a lost key from key0, whose real value is 0. The loop also shows that
  // the 999 set under the lock never reached the file.
  for (int i = 0; i < 81; ++i) EXPECT_EQ(after.GetInt("key" + std::to_string(i), -1), i);
}

TEST(Prefs, ALockReleasedWithinTheWaitOpensNormally) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 3);
  // Held by pointer so that the thread can end the connection, and with it the lock, by resetting
  // it. This thread leaves it alone until the join.
  auto other = std::make_unique<OtherConnection>(path);
  ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.reset();
  });
  // The lock goes after about 300 ms, well within the wait of 5000, so the constructor should
  // block for a while and then open the store as usual.
  engine::Prefs p(path, 5000);
  release.join();
  EXPECT_TRUE(p.writable()) << p.problem();
  EXPECT_EQ(p.GetInt("key2"), 2);
  p.SetInt("new", 1);
  EXPECT_TRUE(p.Save());
}

TEST(Prefs, DamagedFileMovesAsideWholeAndNeverOverAnEarlierCopy) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  std::vector<std::string> moved;
  for (int round = 0; round < 2; ++round) {
    const std::string junk(4096, static_cast<char>('x' + round));
    // In the second round this overwrites the fresh store that the first round left at the same
    // path, so the file is damaged again, with y in place of x.
    std::ofstream(path, std::ios::binary) << junk;
    // A journal belongs to its database file. It has to move along under the matching name, or it
    // would be left beside the new store.
    std::ofstream(path + "-journal", std::ios::binary) << "journal " << round;
    engine::Prefs p(path);
    ASSERT_FALSE(p.movedAsidePath().empty());
    moved.push_back(p.movedAsidePath());
    EXPECT_TRUE(p.writable());
  }
  ASSERT_NE(moved[0], moved[1]);  // both in the same second
  for (int round = 0; round < 2; ++round) {
    std::ifstream db(moved[round], std::ios::binary), journal(moved[round] + "-journal", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(db)), std::istreambuf_iterator<char>());
    std::string keptJournal((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, std::string(4096, static_cast<char>('x' + round)));
    EXPECT_EQ(keptJournal, "journal " + std::to_string(round));
  }
}

TEST(Prefs, UnwritableStoreSaysWhyAtOpenAndKeepsTheFile) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 2);
  // A folder where the journal must go: the file reads but no flush can succeed (even as root).
  std::filesystem::create_directory(path + "-journal");
  {
    engine::Prefs p(path);
    EXPECT_FALSE(p.writable());
    EXPECT_FALSE(p.problem().empty());
    EXPECT_TRUE(p.movedAsidePath().empty());
    p.SetInt("key0", 5);
    EXPECT_FALSE(p.Save());
  }
  // The folder is empty, so a plain remove is enough, and the untouched store can then be opened
  // again.
  std::filesystem::remove(path + "-journal");
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 0);
  engine::Prefs q(path);
  EXPECT_EQ(q.GetInt("key1"), 1);

  // A data folder that is a file is no "unreadable store" either.
  dir.Write("not-a-folder", "x");
  engine::Prefs r((dir.path() / "not-a-folder" / "prefs.sqlite3").string());
  EXPECT_FALSE(r.writable());
  EXPECT_NE(r.problem().find("data folder"), std::string::npos) << r.problem();
}

TEST(Prefs, IntsStoredWiderByOtherToolsClampInsteadOfWrapping) {
  TempDir dir;
  // Zero keys are enough here: the call is needed for the prefs table, which the INSERT below
  // relies on.
  std::string path = StoreWithKeys(dir, 0);
  {
    OtherConnection other(path);
    ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES('big', 'int', 99999999999), ('small', 'int', -99999999999)"));
  }
  engine::Prefs p(path);
  EXPECT_EQ(p.GetInt("big"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
  // spelled as one negated literal.
  EXPECT_EQ(p.GetInt("small"), -2147483647 - 1);
}

TEST(Prefs, KilledProcessKeepsExactlyWhatItFlushed) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  // The child writes a byte once its last values are set, so the parent kills it only after the
  // unflushed writes have been made.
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
    // Changes a key that is already on disk, so the test can tell the flushed 1 from the later 2
    // that existed only in memory.
    p.SetInt("flushed", 2);
    char c = 'k';
    (void)!write(ready[1], &c, 1);
    // The child must neither return into the test runner nor run p's destructor, so it sleeps here
    // until it is killed.
    for (;;) pause();
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  // SIGKILL cannot be caught, so the child gets no chance to write anything on its way out.
  kill(child, SIGKILL);
  int status = 0;
  // Waiting until the child is gone ensures that it no longer holds the file when the store is
  // reopened.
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
  // The length is given because the header's last byte is a NUL, which a string built from the
  // bare literal would drop.
  EXPECT_EQ(head, std::string("SQLite format 3\0", 16));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // SQLite keeps the text of each CREATE statement in the file, so it can be found in the raw
  // bytes. The match is exact: even a change of spacing in the statement fails here.
  EXPECT_NE(all.find("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"), std::string::npos);
}

}  // namespace

namespace {

class StoreNotice : public testing_support::EngineTest {};

TEST_F(StoreNotice, AStoreThatCannotBeWrittenPutsABannerOverEveryScene) {
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  StartEngine(assets.str());
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(eng().activeScene()->Find("EngineNotice"), nullptr);  // a writable store: no banner
  // The first engine has to go before the journal's place is blocked, so that the second one meets
  // the obstacle when it opens the store.
  engine_.reset();

  data.Write("prefs.sqlite3-journal/x", "");  // the journal's place is taken: no flush can succeed
  StartEngine(assets.str());
  EXPECT_TRUE(eng().log().Contains("Store: progress cannot be saved"));
  // Replaces the engine's own wording; the scenes loaded afterwards must show this text.
  eng().SetNotice("Progress cannot be saved (in the game's words)");
  // Loading twice shows that the banner is put into each new scene and does not vanish with the
  // first one.
  for (int load = 0; load < 2; ++load) {
    eng().LoadSceneNow("Empty");
    engine::GameObject* text = eng().activeScene()->Find("EngineNotice/Text");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<engine::SdfText>(), nullptr);
    EXPECT_EQ(text->GetComponent<engine::SdfText>()->text, "Progress cannot be saved (in the game's words)");
  }
}

}  // namespace
