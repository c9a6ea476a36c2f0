// The key-value store: typed values, flushes, reopening, corruption and a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::TempDir;

// A store built without a path is enough here, since only values in memory are checked. A key
// holds one value of one kind: setting "a" as text replaces the int 3, so GetInt("a", 9) then
// gives 9.
TEST(Prefs, TypedValuesDefaultsAndKinds) {
  engine::Prefs p;
  EXPECT_EQ(p.GetInt("a", 7), 7);
  // Reading with a default must not create the key.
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
  // Deleting a key that was never set has no result to check; the test only has to get past the
  // call.
  p.DeleteKey("never");
}

// Two saves in one session: the second has to carry an overwrite (2 becomes 5) and the removal of
// "gone", which the first save had already put on disk.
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
  // The clear and the set after it go out in one save, so their order must hold in the file:
  // "lang" goes and "only" stays.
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
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the store opens it.
  std::ofstream(path, std::ios::binary) << junk;
  engine::Prefs p(path);
  ASSERT_FALSE(p.movedAsidePath().empty());
  std::ifstream moved(p.movedAsidePath(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, junk);
  EXPECT_FALSE(p.HasKey("x"));
  // After the move the path serves a new store, which must save and reopen like any other.
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save());
  engine::Prefs again(path);
  EXPECT_EQ(again.GetInt("x"), 1);
}

// Another connection on the file, as the sqlite3 shell or a second program would hold it.
class OtherConnection {
 public:
  // Opening takes no lock on the file; the locks in these tests come from the BEGIN statements run
  // through Exec.
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // Closing rolls back an open transaction, so destroying the object is how the tests let go of a
  // lock.
  ~OtherConnection() { sqlite3_close(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

// Counts the entries directly in the folder, without descending. Only the file name is compared,
// so a fragment that occurs in the folder's own path adds nothing.
int FilesNamed(const std::filesystem::path& dir, const std::string& fragment) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(fragment) != std::string::npos) ++n;
  return n;
}

// Leaves a closed store where key0 holds 0, key1 holds 1 and so on, so a value can be checked from
// its key's number. The store object ends with the function and no connection of its own stands in
// the way of a caller's lock. With 0 keys the file still has its table, which other connections
// insert into.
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
    // EXCLUSIVE keeps readers out as well as writers, so the open below cannot even load the
    // values.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    engine::Prefs p(path, 100);
    EXPECT_TRUE(p.movedAsidePath().empty());
    EXPECT_FALSE(p.writable());
    EXPECT_NE(p.problem().find("locked"), std::string::npos) << p.problem();
    // This value lives in memory only: key0 must still read 0 in the loop at the end.
    p.SetInt("key0", 999);
    EXPECT_FALSE(p.Save());
  }
  {
    // A reader holding the write lock: the values are read, the store runs without writing.
    OtherConnection other(path);
    // IMMEDIATE reserves the write but still lets others read, which separates "cannot write" from
    // "cannot read".
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    engine::Prefs p(path, 100);
    EXPECT_FALSE(p.writable());
    EXPECT_EQ(p.GetInt("key80"), 80);
  }
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 0);
  engine::Prefs after(path);
  EXPECT_TRUE(after.writable());
  // The default of -1 tells a missing key from key0, whose stored value is 0.
  for (int i = 0; i < 81; ++i) EXPECT_EQ(after.GetInt("key" + std::to_string(i), -1), i);
}

// The lock goes after 300 ms and the store may wait 5000, so the constructor has to sit the lock
// out rather than give up at the first refusal.
TEST(Prefs, ALockReleasedWithinTheWaitOpensNormally) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 3);
  auto other = std::make_unique<OtherConnection>(path);
  ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
  // The other connection is closed on this thread while the main one is inside the constructor;
  // the main thread leaves the pointer alone until the join.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.reset();
  });
  engine::Prefs p(path, 5000);
  release.join();
  EXPECT_TRUE(p.writable()) << p.problem();
  EXPECT_EQ(p.GetInt("key2"), 2);
  p.SetInt("new", 1);
  EXPECT_TRUE(p.Save());
}

// Round 0 fills the file with 'x' and round 1 with 'y', each with its own journal text, so at the
// end every copy can be told apart and a mix of the two rounds would show.
TEST(Prefs, DamagedFileMovesAsideWholeAndNeverOverAnEarlierCopy) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  std::vector<std::string> moved;
  for (int round = 0; round < 2; ++round) {
    const std::string junk(4096, static_cast<char>('x' + round));
    // Opening for output truncates, so in round 1 the new junk replaces whatever store round 0
    // left at the path.
    std::ofstream(path, std::ios::binary) << junk;
    // SQLite finds a journal by the database's name, so the pair has to move together and keep
    // matching names: the copy's journal is looked up below as the new path plus "-journal".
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
  // The call removes a folder only while it is empty and throws otherwise, so it also shows that
  // nothing was put in there.
  std::filesystem::remove(path + "-journal");
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 0);
  engine::Prefs q(path);
  EXPECT_EQ(q.GetInt("key1"), 1);

  // A data folder that is a file is no "unreadable store" either.
  dir.Write("not-a-folder", "x");
  // A plain file stands where the path needs a folder, so the folder cannot be created and the
  // message has to name that cause.
  engine::Prefs r((dir.path() / "not-a-folder" / "prefs.sqlite3").string());
  EXPECT_FALSE(r.writable());
  EXPECT_NE(r.problem().find("data folder"), std::string::npos) << r.problem();
}

// Neither number fits 32 bits. Keeping only the low 32 bits of 99999999999 would give 1215752191,
// a believable but wrong value; the read has to stop at the nearest limit instead.
TEST(Prefs, IntsStoredWiderByOtherToolsClampInsteadOfWrapping) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 0);
  {
    OtherConnection other(path);
    ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES('big', 'int', 99999999999), ('small', 'int', -99999999999)"));
  }
  engine::Prefs p(path);
  EXPECT_EQ(p.GetInt("big"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int and the minus sign would only
  // apply afterwards.
  EXPECT_EQ(p.GetInt("small"), -2147483647 - 1);
}

// The child opens the store itself, after the fork, since an SQLite connection must not be carried
// across one. It saves, changes values again without saving and is then killed, so the file may
// hold the first state only.
TEST(Prefs, KilledProcessKeepsExactlyWhatItFlushed) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  // The pipe orders the two processes: the child writes its byte after the last unsaved change, so
  // the kill cannot come before it.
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
    // The child must not leave this block: it would run the rest of the test and the destructors,
    // including the one of the folder that the parent still uses.
    for (;;) pause();
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting until the child is gone also means that its file locks are released before the parent
  // opens the store.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  engine::Prefs p(path);
  // 1 is the saved value; 2 was set after the save and died with the process.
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
  // The length is given because the header's sixteenth byte is a zero, at which a string built
  // from the bare literal would end.
  EXPECT_EQ(head, std::string("SQLite format 3\0", 16));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // SQLite keeps the text of a CREATE statement in the file as it was written, so a change of
  // spacing or column order in the store's statement breaks this search too.
  EXPECT_NE(all.find("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"), std::string::npos);
}

// The file's bytes at a page, changed in place behind the store's back; the change counter goes up
// so an open connection reads the page again, as after another program's write.
void DamagePage(const std::string& path, int page, char fill) {
  // Opening for both reading and writing keeps the contents; output alone would truncate the file.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // SQLite numbers pages from 1, so page 2 starts at byte 4096. The arithmetic holds for pages of
  // 4096 bytes.
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  const std::string junk(4096, fill);
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  unsigned char counter[4];
  f.seekg(24);
  f.read(reinterpret_cast<char*>(counter), 4);
  // The counter is four bytes, highest first, so this raises the lowest one. From 255 it wraps to
  // 0, which still differs from what an open connection remembers.
  counter[3] = static_cast<unsigned char>(counter[3] + 1);
  f.seekp(24);
  f.write(reinterpret_cast<const char*>(counter), 4);
}

// Each case breaks writing in its own way, checks that memory keeps the changes, mends the fault
// and lets a retry write them. One store goes through all the cases, so each must leave it clean
// for the next.
TEST(Prefs, AFailedSaveKeepsItsChangesAndALaterRetryWritesThem) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 3);
  testing_support::FaultyDisk disk;  // before the open: a connection keeps the disk it opened on
  engine::Prefs p(path);
  ASSERT_TRUE(p.writable());
  struct Case {
    const char* name;
    // The two functions capture the test's locals by reference, so a case can run only while the
    // disk and the other connection are in scope.
    std::function<void()> breakIt, mendIt;
  };
  std::unique_ptr<OtherConnection> other;
  const std::vector<Case> cases = {
      {"a lock another program holds",
       [&] {
         other = std::make_unique<OtherConnection>(path);
         ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
       },
       [&] { other.reset(); }},
      {"a full disk", [&] { disk.Fail(1000, SQLITE_FULL); }, [&] { disk.Fail(0); }},
      {"an I/O error", [&] { disk.Fail(1000, SQLITE_IOERR_WRITE); }, [&] { disk.Fail(0); }},
  };
  // A clock made up by the test and handed to Retry, so no real time passes. Round 1 calls it at
  // 1, 11, 11.5 and 31.5; round 2 goes on from 32.5.
  double now = 0.0;
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++round;
    c.breakIt();
    // The round is part of the value (101, 102, 103), so one left over from an earlier round
    // cannot pass.
    p.SetInt("key0", 100 + round);
    p.DeleteKey("key1");
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.failing());
    EXPECT_FALSE(p.problem().empty());
    EXPECT_EQ(p.GetInt("key0"), 100 + round);  // the game plays on with what it set
    p.Retry(now += 1.0);                        // still broken: stays unsaved
    p.Retry(now += 10.0);
    EXPECT_TRUE(p.failing());
    c.mendIt();
    // The fault is already mended, but only half a second has gone by since the last failed
    // attempt, so this call must leave the changes unsaved.
    p.Retry(now += 0.5);  // not due yet
    EXPECT_TRUE(p.dirty());
    p.Retry(now += 20.0);
    EXPECT_FALSE(p.failing()) << p.problem();
    EXPECT_FALSE(p.dirty());
    // A second store on the same path reads what reached the file, not what the first one
    // remembers.
    engine::Prefs reopened(path);
    EXPECT_EQ(reopened.GetInt("key0"), 100 + round);
    EXPECT_FALSE(reopened.HasKey("key1"));
    EXPECT_EQ(reopened.GetInt("key2"), 2);
    // Puts back the key deleted above, so the next round's delete again has a stored row to
    // remove.
    p.SetInt("key1", 1);
    ASSERT_TRUE(p.Save());
  }
}

TEST(Prefs, TheLastSaveRidesOutAFailureThatDoesNotLast) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 1);
  testing_support::FaultyDisk disk;
  {
    engine::Prefs p(path);
    p.SetInt("won", 3);
    // One failure, fewer than the attempts SaveBeforeExit makes; the 1000 further down outlast
    // them.
    disk.Fail(1);
    EXPECT_TRUE(p.SaveBeforeExit());  // the first attempt fails, the second writes
    // Shows that the planned failure was really used up, so the success came from a second attempt
    // and not from a disk that never failed.
    EXPECT_EQ(disk.failuresLeft(), 0);
    EXPECT_FALSE(p.failing());
    p.SetInt("lost", 1);
    disk.Fail(1000);
    EXPECT_FALSE(p.SaveBeforeExit());  // a failure that lasts is said
    disk.Fail(0);
  }
  engine::Prefs q(path);
  EXPECT_EQ(q.GetInt("won"), 3);
}

// With the lock held the store starts empty and unread. Once a retry can read, the file's values
// come in, keys set meanwhile are added where the file has none, and the result is written.
TEST(Prefs, AStoreThatCouldNotBeOpenedIsReadAsSoonAsItCanBe) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 81);
  auto other = std::make_unique<OtherConnection>(path);
  ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
  engine::Prefs p(path, 50);
  EXPECT_FALSE(p.read());
  EXPECT_TRUE(p.failing());
  // Played on defaults meanwhile: a stored key set on its default and a key never stored.
  p.SetInt("key5", 0);
  p.SetInt("new", 7);
  EXPECT_FALSE(p.Save());
  // The lock is still held for both calls, so neither may mark the store as read.
  p.Retry(0.0);
  p.Retry(5.0);
  EXPECT_FALSE(p.read());
  other.reset();
  p.Retry(30.0);
  ASSERT_TRUE(p.read());
  EXPECT_FALSE(p.failing()) << p.problem();
  EXPECT_EQ(p.GetInt("key80"), 80);
  EXPECT_EQ(p.GetInt("key5"), 5);  // what the file held wins over what was set on defaults
  EXPECT_EQ(p.GetInt("new"), 7);
  // The same retry that read the file also wrote "new" to it; no further save is needed.
  EXPECT_FALSE(p.dirty());
  engine::Prefs q(path);
  EXPECT_EQ(q.GetInt("key5"), 5);
  EXPECT_EQ(q.GetInt("new"), 7);
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 0);
}

// The values were loaded before the damage, so Save can move the bad file away and write all of
// them to a new one. That is why it returns true here, and why all 40 keys are found on reopening.
TEST(Prefs, DamageFoundAtAWriteMovesTheFileAsideAndKeepsEveryValue) {
  TempDir dir;
  std::string path = StoreWithKeys(dir, 40);
  engine::Prefs p(path);
  ASSERT_TRUE(p.writable());
  DamagePage(path, 2, 'z');  // the table's first page
  p.SetInt("won", 1);
  EXPECT_TRUE(p.Save()) << p.problem();
  EXPECT_EQ(p.movedAsideCount(), 1);
  EXPECT_NE(p.movedAsidePath().find(".corrupt-"), std::string::npos);
  EXPECT_EQ(FilesNamed(dir.path(), "corrupt"), 1);
  p.SetInt("after", 2);
  EXPECT_TRUE(p.Save());
  engine::Prefs q(path);
  // The new file at the path must open without another move.
  EXPECT_EQ(q.movedAsideCount(), 0);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(q.GetInt("key" + std::to_string(i), -1), i);
  EXPECT_EQ(q.GetInt("won"), 1);
  EXPECT_EQ(q.GetInt("after"), 2);
}

// A lookup by key goes through the index, so an index that differs from its table could miss a
// stored row although both are well formed. The test edits one byte of the index to get that
// state.
TEST(Prefs, AnIndexThatDisagreesWithItsTableIsDamageAtOpen) {
  TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite3").string();
  int root = 0;
  {
    engine::Prefs p(path);
    p.SetInt("keyA", 1);
    p.SetInt("keyC", 3);
    ASSERT_TRUE(p.Save());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // This is the name SQLite gives the index it creates by itself for the table's text primary
    // key; the root page tells where its bytes lie.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) root = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  // 0 means the index was not found, and page 1 belongs to the schema, so a usable root is above
  // both.
  ASSERT_GT(root, 1);
  {
    // "keyC" becomes "keyB" in the index only: still in order, so the quick check passes.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(4096, '\0');
    f.seekg(static_cast<std::streamoff>(root - 1) * 4096);
    f.read(page.data(), 4096);
    const auto at = page.find("keyC");
    ASSERT_NE(at, std::string::npos);
    // The match starts at the 'k', so 3 further on is the last letter of "keyC".
    f.seekp(static_cast<std::streamoff>(root - 1) * 4096 + static_cast<std::streamoff>(at) + 3);
    f.put('B');
  }
  engine::Prefs p(path);
  EXPECT_EQ(p.movedAsideCount(), 1);
  EXPECT_TRUE(p.writable());
  // Unlike damage met at a write, nothing was in memory before this open, so the new store starts
  // empty.
  EXPECT_FALSE(p.HasKey("keyA"));
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save());
}

TEST(Prefs, DataFoldersThatCannotBeCheckedAreReportedNotThrown) {
  TempDir dir;
  // A link that points to itself: following it never ends, and the system reports an error instead
  // of "exists" or "does not exist". The name of 300 characters below fails in a similar way,
  // being over the usual limit of 255.
  std::filesystem::create_directory_symlink(dir.path() / "loop", dir.path() / "loop");
  const std::vector<std::pair<const char*, std::filesystem::path>> cases = {
      {"a name too long", dir.path() / std::string(300, 'n') / "prefs.sqlite3"},
      {"a link loop", dir.path() / "loop" / "prefs.sqlite3"},
      {"under a link loop", dir.path() / "loop" / "inner" / "prefs.sqlite3"},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    // The optional lets the store be built inside the no-throw check and still be there after it.
    std::optional<engine::Prefs> p;
    ASSERT_NO_THROW(p.emplace(path.string()));
    EXPECT_FALSE(p->writable());
    EXPECT_NE(p->problem().find("data folder"), std::string::npos) << p->problem();
    p->SetInt("k", 1);
    EXPECT_FALSE(p->Save());
    EXPECT_NO_THROW(p->Retry(0.0));
    EXPECT_NO_THROW(p->Retry(100.0));
    EXPECT_FALSE(p->SaveBeforeExit());
  }
}

}  // namespace

namespace {

// The same store seen through a running engine. The tests prepare files in the data folder before
// StartEngine, then read the log and the banner.
class StoreNotice : public testing_support::EngineTest {};

constexpr const char* kEmptyScene = R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})";

// An absent notice and one without a text component both give an empty string, so comparing with
// "" means that no words are on screen.
std::string Banner(engine::Engine& e) {
  engine::GameObject* text = e.activeScene()->Find("EngineNotice/Text");
  if (!text || !text->GetComponent<engine::SdfText>()) return "";
  return text->GetComponent<engine::SdfText>()->text;
}

TEST_F(StoreNotice, AStoreThatCannotBeWrittenPutsABannerOverEveryScene) {
  assets.Write("scenes/Empty.json", kEmptyScene);
  StartEngine(assets.str());
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(eng().activeScene()->Find("EngineNotice"), nullptr);  // a writable store: no banner
  // Ends the first engine before the journal's path is taken, so the next start meets the obstacle
  // when it opens the store.
  engine_.reset();

  // The journal's place is taken: SQLite cannot even read the file past it.
  data.Write("prefs.sqlite3-journal/x", "");
  StartEngine(assets.str());
  EXPECT_TRUE(eng().log().Contains("Store: progress cannot be saved"));
  eng().noticeWords = [](const std::string& english) { return english + " (in the game's words)"; };
  // The second load shows that the banner comes with each scene and not only with the first one
  // after the start.
  for (int load = 0; load < 2; ++load) {
    eng().LoadSceneNow("Empty");
    EXPECT_EQ(Banner(eng()), "Saved progress cannot be read yet: trying again (in the game's words)");
  }
}

TEST_F(StoreNotice, ASaveThatFailsInPlayIsShownAtOnceAndGoesWhenTheRetryWrites) {
  assets.Write("scenes/Empty.json", kEmptyScene);
  StartEngine(assets.str());
  eng().LoadSceneNow("Empty");
  Step(2);
  const std::string path = eng().prefs().path();
  {
    OtherConnection other(path);
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    eng().prefs().SetInt("quenza2_keys", 9);
    EXPECT_FALSE(eng().prefs().Save());
    Step(1);
    EXPECT_EQ(Banner(eng()), "Progress cannot be saved");
    Step(200);  // retries while the lock lasts leave the banner up
    EXPECT_EQ(Banner(eng()), "Progress cannot be saved");
  }
  // The lock went with the block above; these 600 frames give the engine's own retry time to come
  // due.
  Step(60 * 10);
  EXPECT_EQ(Banner(eng()), "");
  // Checked while the engine still runs, so it is the retry that wrote and not anything done at
  // shutdown.
  EXPECT_FALSE(eng().prefs().dirty());
  engine_.reset();
  engine::Prefs after(path);
  EXPECT_EQ(after.GetInt("quenza2_keys"), 9);
}

TEST_F(StoreNotice, ADamagedStoreMovedAsideIsSaidOnScreenOnce) {
  assets.Write("scenes/Empty.json", kEmptyScene);
  data.Write("prefs.sqlite3", std::string(4096, 'x'));
  StartEngine(assets.str());
  EXPECT_TRUE(eng().log().Contains("was damaged (file is not a database) and has been moved to")) << "the log says why";
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(Banner(eng()), "Saved progress was damaged and has been set aside");
  // The notice outlasts 300 frames and a scene change but is gone after 360 more, so loading a
  // scene does not clear it early and it does not stay for good.
  Step(60 * 5);
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(Banner(eng()), "Saved progress was damaged and has been set aside");
  Step(60 * 6);
  EXPECT_EQ(Banner(eng()), "");
  engine_.reset();
  StartEngine(assets.str());  // the next start has nothing to say
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(Banner(eng()), "");
}

TEST_F(StoreNotice, AStoreNotReadAtStartSaysSoUntilItIsRead) {
  assets.Write("scenes/Empty.json", kEmptyScene);
  const auto path = data.path() / "prefs.sqlite3";
  std::filesystem::create_directories(path);  // no file can be opened there
  StartEngine(assets.str());
  eng().LoadSceneNow("Empty");
  EXPECT_EQ(Banner(eng()), "Saved progress cannot be read yet: trying again");
  {
    // The good store is built and closed elsewhere first, so the engine's path receives a complete
    // file.
    TempDir elsewhere;
    const std::string ready = (elsewhere.path() / "prefs.sqlite3").string();
    {
      engine::Prefs p(ready);
      p.SetInt("quenza2_hints", 12);
      ASSERT_TRUE(p.Save());
    }
    // The folder blocking the path has to go before a file can be copied there.
    std::filesystem::remove_all(path);
    std::filesystem::copy_file(ready, path);
  }
  Step(60 * 20);
  EXPECT_EQ(Banner(eng()), "");
  EXPECT_EQ(eng().prefs().GetInt("quenza2_hints"), 12);
}

TEST_F(StoreNotice, RowsOfAWrongTypeAreSaidOnceEachWithTheirKey) {
  assets.Write("scenes/Empty.json", kEmptyScene);
  const std::string path = (data.path() / "prefs.sqlite3").string();
  // Needed for its table, which the INSERT below relies on.
  StoreWithKeys(data, 1);
  {
    OtherConnection other(path);
    // The value column has no declared type, so SQLite accepts text under kind 'int'. "odd" has a
    // kind the store does not know, and "fine" is a good row among the bad ones.
    ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES('qz2stars_1_1_1', 'int', 'abc'), ('vol', 'float', 'loud'),"
                           "('name', 'string', x'00ff'), ('odd', 'date', 5), ('fine', 'int', 4)"));
  }
  StartEngine(assets.str());
  eng().LoadSceneNow("Empty");
  Step(10);
  engine::Prefs& p = eng().prefs();
  EXPECT_EQ(p.GetInt("qz2stars_1_1_1", -1), -1);
  EXPECT_EQ(p.GetFloat("vol", -1.0f), -1.0f);
  EXPECT_EQ(p.GetString("name", "d"), "d");
  EXPECT_FALSE(p.HasKey("odd"));
  EXPECT_EQ(p.GetInt("fine"), 4);
  // The quotes are part of the search, so a line counts only if it names the key in quotes.
  for (const char* key : {"\"qz2stars_1_1_1\"", "\"vol\"", "\"name\"", "\"odd\""}) {
    int lines = 0;
    // A match adds 1 per line, so a warning repeated in later frames or on later reads would push
    // the count above 1.
    for (const std::string& line : eng().log().lines()) lines += line.find(key) != std::string::npos;
    EXPECT_EQ(lines, 1) << key;
  }
  EXPECT_FALSE(eng().log().Contains("\"fine\""));
}

}  // namespace
