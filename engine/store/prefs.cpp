// Key-value store on SQLite: reads from memory, one transaction per flush.
#include "engine/store/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Keeps typed values in memory and writes changes to an SQLite table. The constructor copies the
// journals, then opens, checks and loads the file; a damaged file is moved aside for a fresh one,
// while a locked or unwritable one leaves the store running on memory. Setters and deletes change
// values_ and mark what Save must write; Save does so in one transaction and drops the marks only
// after the commit. Prepared queries are finalized when their scope ends, which must come before
// the database is closed.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
// Returns the raw code because Fail tells damage from other trouble by it.
int ExecCode(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

}  // namespace

namespace {

constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// The bytes of the file's journals before SQLite sees them: opening rolls back or clears a
// journal, and a damaged file's journal must go aside as it was.
std::vector<std::pair<std::string, std::string>> SnapshotCompanions(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* c : kCompanions) {
    std::error_code ec;
    const std::string file = path + c;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const auto size = std::filesystem::file_size(file, ec);
    // A journal above 64 MiB is not held in memory; MoveAside renames it instead if it is still
    // there.
    if (ec || size > (64u << 20)) continue;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in) out.emplace_back(c, std::move(bytes));
  }
  return out;
}

}  // namespace

Prefs::Prefs(const std::string& path, int busyTimeoutMs) : path_(path), busyTimeoutMs_(busyTimeoutMs) {
  // An empty path makes a store that lives in memory only.
  if (path_.empty()) return;
  // Has to come before Open, which may change or delete these files.
  const auto companions = SnapshotCompanions(path_);
  OpenResult opened = Open();
  if (opened == OpenResult::Ok) return;
  Close();
  if (opened == OpenResult::Unusable) {
    // Never move a healthy file that is merely locked or unwritable: run on what could be read.
    LogLine("Store: progress cannot be saved: " + problem_);
    return;
  }
  // Damage can show up after the rows were loaded, so values from the bad file are dropped.
  values_.clear();
  const std::string damage = problem_;
  problem_.clear();
  // The handle was closed above, so the file is no longer in use when it is renamed.
  MoveAside(companions);
  // An empty name means the rename failed. db_ is null by now, so values still work in memory and
  // Save returns false.
  if (movedAside_.empty()) {
    LogLine("Store: progress cannot be saved: " + problem_);
    return;
  }
  LogLine("Store: " + path_ + " was damaged (" + damage + ") and has been moved to " + movedAside_ +
          "; starting with defaults");
  // The damaged file is out of the way, so this creates a new, empty one.
  if (Open() != OpenResult::Ok) {
    Close();
    values_.clear();
    LogLine("Store: progress cannot be saved: " + problem_);
  }
}

// Saving comes first because Close clears db_, and without it nothing can be written.
Prefs::~Prefs() {
  Save();
  Close();
}

// Also needed after a failed open, since SQLite usually hands out a handle even then. Calling it
// twice does no harm.
void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

Prefs::OpenResult Prefs::Fail(int code, const std::string& what) {
  // The low byte of an extended code is its primary code: 266, a read error, becomes 10, the
  // general I/O error.
  const int primary = code & 0xff;
  const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    problem_ = reason;
    return OpenResult::Damaged;
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    problem_ = path_ + " is locked by another program";
  else
    problem_ = path_ + " " + what + " (" + reason + ")";
  return OpenResult::Unusable;
}

Prefs::OpenResult Prefs::Open() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    // The folder itself is tested, since one that already existed is as good as one just made.
    if (!fs::is_directory(parent)) {
      problem_ = "the data folder " + parent.string() + " cannot be created (" +
                 (ec ? ec.message() : std::string("a file of that name is in the way")) + ")";
      return OpenResult::Unusable;
    }
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  // A second reader or writer (another program, the sqlite3 shell) holds the lock only briefly.
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  if (!Exec(db_, "PRAGMA synchronous=FULL")) return Fail(sqlite3_errcode(db_), "cannot be opened");
  {
    // A sound database answers with the single row "ok"; otherwise the first row describes the
    // damage. quick_check leaves out the comparison of indexes with their tables, which keeps the
    // start short.
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) return Fail(check.rc(), "cannot be read");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail(rc, "cannot be read");
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
      // The text belongs to the statement, so it is copied before the scope ends.
      problem_ = verdict ? reinterpret_cast<const char*>(verdict) : "failed integrity check";
      return OpenResult::Damaged;
    }
  }
  bool hasTable = false;
  {
    // A new file has no table yet. Reading from it would fail to prepare and look like an unusable
    // file.
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!table.ok()) return Fail(table.rc(), "cannot be read");
    rc = sqlite3_step(table.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, "cannot be read");
    hasTable = rc == SQLITE_ROW;
  }
  if (hasTable) {
    Statement read(db_, "SELECT key, kind, value FROM prefs");
    if (!read.ok()) return Fail(read.rc(), "cannot be read");
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
      const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1));
      // Such a row is skipped, as is one of an unknown kind; neither stops the load.
      if (!key || !kind) continue;
      std::string k(kind);
      if (k == "int") {
        // Another tool may have stored a wider number: clamp rather than wrap.
        const sqlite3_int64 v = sqlite3_column_int64(read.get(), 2);
        // A stored 3,000,000,000 is read as 2,147,483,647.
        values_[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
      } else if (k == "float") {
        values_[key] = static_cast<float>(sqlite3_column_double(read.get(), 2));
      } else if (k == "string") {
        const unsigned char* v = sqlite3_column_text(read.get(), 2);
        // Asked for after the text, so it counts the bytes of the converted text. Passing the
        // length keeps strings with zero bytes inside whole.
        int n = sqlite3_column_bytes(read.get(), 2);
        values_[key] = std::string(reinterpret_cast<const char*>(v ? v : reinterpret_cast<const unsigned char*>("")), n);
      }
    }
    // The loop also ends on an error. A half-read table is dropped so that stored values and
    // defaults do not mix.
    if (rc != SQLITE_DONE) {
      values_.clear();
      return Fail(rc, "cannot be read");
    }
  }
  // Prove at start that a flush can succeed (journal beside the file, file and folder writable),
  // so a store that cannot be written is said at once rather than at the first lost flush.
  rc = ExecCode(db_, "BEGIN IMMEDIATE");
  // IMMEDIATE takes the write lock now, not at the first change. If that fails, values_ stays
  // filled and the game runs on what was read.
  if (rc != SQLITE_OK) return Fail(rc, "cannot be written");
  int version = 0;
  {
    Statement v(db_, "PRAGMA user_version");
    if (v.ok() && sqlite3_step(v.get()) == SQLITE_ROW) version = sqlite3_column_int(v.get(), 0);
  }
  rc = ExecCode(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
  // Writing the same version back gives the transaction something to write even when the table
  // already exists.
  if (rc == SQLITE_OK) rc = ExecCode(db_, "PRAGMA user_version = " + std::to_string(version));
  if (rc == SQLITE_OK) rc = ExecCode(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    // Fail reads SQLite's last message, which the rollback would replace.
    OpenResult r = Fail(rc, "cannot be written");
    Exec(db_, "ROLLBACK");
    return r;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    problem_ = path_ + " is read-only";
    return OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

void Prefs::MoveAside(const std::vector<std::pair<std::string, std::string>>& companions) {
  namespace fs = std::filesystem;
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string base = path_ + ".corrupt-" + std::to_string(stamp);
  // A second move in the same second must not replace the first copy.
  std::string target = base;
  for (int n = 2;; ++n) {
    std::error_code ec;
    bool taken = fs::exists(target, ec);
    // The journal names must be free too, or an older copy's journal would be overwritten or end
    // up beside the wrong database.
    for (const char* c : kCompanions) taken = taken || fs::exists(target + c, ec);
    if (!taken) break;
    // If "p.corrupt-100" is taken, the next names tried are "p.corrupt-100-2" and
    // "p.corrupt-100-3".
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  // The database goes first: if it cannot be moved, its journals stay where they are and
  // movedAside_ stays empty for the constructor to see.
  fs::rename(path_, target, ec);
  if (ec) {
    problem_ = "the damaged " + path_ + " cannot be moved aside (" + ec.message() + ")";
    return;
  }
  movedAside_ = target;
  // The journals belong to the damaged file and go with it as they were before the open.
  for (const char* c : kCompanions) {
    auto kept = std::find_if(companions.begin(), companions.end(), [&](const auto& k) { return k.first == c; });
    if (kept != companions.end()) {
      std::ofstream out(target + c, std::ios::binary);
      out << kept->second;
      out.close();
      if (!out) LogLine("Store: cannot keep " + path_ + c + " beside the damaged copy");
      // Whatever is left at the old name has to go, or SQLite could take it for the new database's
      // journal.
      fs::remove(path_ + c, ec);
    } else if (fs::exists(path_ + c, ec)) {
      // No copy was taken, for example because the file was too large, so the one on disk is
      // moved.
      fs::rename(path_ + c, target + c, ec);
      if (ec) LogLine("Store: cannot move " + path_ + c + " aside (" + ec.message() + ")");
    }
  }
}

// A value of another kind is not converted: a key stored as a float gives the default here. The
// other getters do the same.
int Prefs::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}
float Prefs::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}
std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}
// Only the key is marked. Save looks the value up when it runs, so it writes the latest one.
void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  changed_.insert(key);
}
void Prefs::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  changed_.insert(key);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  changed_.insert(key);
}
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void Prefs::DeleteKey(const std::string& key) {
  // A marked key that is no longer in values_ tells Save to delete its row. An unknown key marks
  // nothing.
  if (values_.erase(key)) changed_.insert(key);
}
void Prefs::DeleteAll() {
  values_.clear();
  // Earlier marks are covered by the full clear. Keys set afterwards are marked anew and written
  // after it.
  changed_.clear();
  clearAll_ = true;
}

bool Prefs::Save() {
  if (!dirty()) return true;
  if (!db_) {
    if (!path_.empty()) return false;  // the file cannot be written this run (said once at open)
    // In-memory store: nothing to write.
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    LogLine(std::string("Store: flush failed to start: ") + sqlite3_errmsg(db_));
    // The marks stay, so the next Save tries the same changes again.
    return false;
  }
  bool ok = true;
  // Has to run before the inserts, or it would wipe values set after DeleteAll.
  if (clearAll_) ok = Exec(db_, "DELETE FROM prefs");
  {
    // Both statements serve every key in the loop and are finalized at the end of this block,
    // before the commit.
    Statement put(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && put.ok() && del.ok();
    for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
      const std::string& key = *it;
      auto v = values_.find(key);
      sqlite3_stmt* s = v == values_.end() ? del.get() : put.get();
      // A statement that has been stepped must be reset before it accepts new bindings.
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (v != values_.end()) {
        if (auto* i = std::get_if<int>(&v->second)) {
          sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
          sqlite3_bind_int64(s, 3, *i);
        } else if (auto* f = std::get_if<float>(&v->second)) {
          sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
          sqlite3_bind_double(s, 3, *f);
        } else {
          const std::string& str = std::get<std::string>(v->second);
          sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
          sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
        }
      }
      // The first failure ends the loop, and the rollback below undoes the keys already written.
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok && Exec(db_, "COMMIT")) {
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  // The message is read before the rollback can replace it.
  LogLine(std::string("Store: flush failed: ") + sqlite3_errmsg(db_));
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace engine
