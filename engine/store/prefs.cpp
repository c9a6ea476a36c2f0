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

// One row into `out`; a row the game cannot have written is said once, with its key, and read
// as missing (its key then reads as the default until the game writes it).
void ReadRow(sqlite3_stmt* row, std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  if (!keyText) {
    LogLine("Store: a row without a key is ignored");
    return;
  }
  const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  const std::string kind = kindText ? kindText : "";
  const int type = sqlite3_column_type(row, 2);
  auto wrong = [&](const char* what) {
    LogLine("Store: the row \"" + key + "\" of kind \"" + kind + "\" holds " + what + "; it reads as missing");
  };
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return wrong("no whole number");
    // Another tool may have stored a wider number: clamp rather than wrap.
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    out[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
  } else if (kind == "float") {
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return wrong("no number");
    out[key] = static_cast<float>(sqlite3_column_double(row, 2));
  } else if (kind == "string") {
    if (type != SQLITE_TEXT) return wrong("no text");
    const unsigned char* v = sqlite3_column_text(row, 2);
    const int n = sqlite3_column_bytes(row, 2);
    out[key] = std::string(v ? reinterpret_cast<const char*>(v) : "", v ? static_cast<std::size_t>(n) : 0);
  } else {
    LogLine("Store: the row \"" + key + "\" has the kind \"" + kind + "\", which the game does not write; it reads as missing");
  }
}

}  // namespace

Prefs::Prefs(const std::string& path, int busyTimeoutMs) : path_(path), openTimeoutMs_(busyTimeoutMs) {
  if (path_.empty()) {
    loaded_ = true;
    return;
  }
  if (!TryOpen(openTimeoutMs_)) LogLine("Store: progress cannot be saved: " + problem_);
}

Prefs::~Prefs() {
  if (db_ && dirty()) sqlite3_busy_timeout(db_, kDefaultBusyTimeoutMs);  // the end of the game may wait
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

bool Prefs::TryOpen(int busyTimeoutMs) {
  const bool late = failures_ > 0 || nextRetry_.has_value();
  const auto companions = SnapshotCompanions(path_);
  std::optional<Values> rows;
  const OpenResult opened = Open(loaded_ ? nullptr : &rows, busyTimeoutMs);
  // Rows read in full count even when the file then proves unwritable (a reader holding its lock).
  if (rows) TakeIn(std::move(*rows));
  if (opened == OpenResult::Ok) {
    sqlite3_busy_timeout(db_, 0);  // from now on a frame never waits on another program's lock
    problem_.clear();
    if (late) LogLine("Store: " + path_ + " is open again");
    return true;
  }
  Close();
  if (opened == OpenResult::Damaged) StartAfresh(companions, problem_);
  return db_ != nullptr;
}

void Prefs::TakeIn(Values rows) {
  const bool late = !values_.empty() || dirty();
  if (!clearAll_) {
    // What the file holds wins over what was set while it could not be read: those changes were
    // made on defaults, and taking them would overwrite real progress with less.
    for (auto& [key, value] : rows) {
      changed_.erase(key);
      values_.insert_or_assign(key, std::move(value));
    }
  }
  if (late) LogLine("Store: the stored values of " + path_ + " are read");
  loaded_ = true;
}

void Prefs::StartAfresh(const std::vector<std::pair<std::string, std::string>>& companions, std::string damage) {
  Close();
  problem_.clear();
  if (!MoveAside(companions)) {
    LogLine("Store: progress cannot be saved: " + problem_);
    return;
  }
  ++movedAsideCount_;
  LogLine("Store: " + path_ + " was damaged (" + damage + ") and has been moved to " + movedAside_ +
          (values_.empty() ? "; starting with defaults" : "; the values in memory go to a fresh file"));
  if (Open(nullptr, 0) != OpenResult::Ok) {  // a fresh file no one else has open
    Close();
    LogLine("Store: progress cannot be saved: " + problem_);
    return;
  }
  sqlite3_busy_timeout(db_, 0);
  loaded_ = true;
  clearAll_ = false;
  for (const auto& [key, value] : values_) changed_.insert(key);
}

Prefs::OpenResult Prefs::Open(std::optional<Values>* rows, int busyTimeoutMs) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) {
    // A folder name from outside may be too long, loop through links or sit behind a folder
    // without access: every check reports rather than throws.
    fs::create_directories(parent, ec);
    std::error_code dirEc;
    if (!fs::is_directory(parent, dirEc)) {
      if (!ec) ec = dirEc;
      problem_ = "the data folder " + parent.string() + " cannot be created (" +
                 (ec ? ec.message() : std::string("a file of that name is in the way")) + ")";
      return OpenResult::Unusable;
    }
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "cannot be opened");
  // A second reader or writer (another program, the sqlite3 shell) holds the lock only briefly.
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  if (!Exec(db_, "PRAGMA synchronous=FULL")) return Fail(sqlite3_errcode(db_), "cannot be opened");
  {
    // The full check: the quick one misses an index that disagrees with its table, and such a
    // file fails every later write.
    Statement check(db_, "PRAGMA integrity_check(1)");
    if (!check.ok()) return Fail(check.rc(), "cannot be read");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail(rc, "cannot be read");
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
      problem_ = verdict ? reinterpret_cast<const char*>(verdict) : "failed integrity check";
      return OpenResult::Damaged;
    }
  }
  bool hasTable = false;
  {
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!table.ok()) return Fail(table.rc(), "cannot be read");
    rc = sqlite3_step(table.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, "cannot be read");
    hasTable = rc == SQLITE_ROW;
  }
  if (rows) {
    Values read;
    if (hasTable) {
      Statement select(db_, "SELECT key, kind, value FROM prefs");
      if (!select.ok()) return Fail(select.rc(), "cannot be read");
      while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) ReadRow(select.get(), read);
      if (rc != SQLITE_DONE) return Fail(rc, "cannot be read");
    }
    *rows = std::move(read);
  }
  // Prove at start that a flush can succeed (journal beside the file, file and folder writable),
  // so a store that cannot be written is said at once rather than at the first lost flush.
  rc = ExecCode(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return Fail(rc, "cannot be written");
  int version = 0;
  {
    Statement v(db_, "PRAGMA user_version");
    if (v.ok() && sqlite3_step(v.get()) == SQLITE_ROW) version = sqlite3_column_int(v.get(), 0);
  }
  rc = ExecCode(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
  if (rc == SQLITE_OK) rc = ExecCode(db_, "PRAGMA user_version = " + std::to_string(version));
  if (rc == SQLITE_OK) rc = ExecCode(db_, "COMMIT");
  if (rc != SQLITE_OK) {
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

bool Prefs::MoveAside(const std::vector<std::pair<std::string, std::string>>& companions) {
  namespace fs = std::filesystem;
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string base = path_ + ".corrupt-" + std::to_string(stamp);
  // A second move in the same second must not replace the first copy.
  std::string target = base;
  for (int n = 2;; ++n) {
    std::error_code ec;
    bool taken = fs::exists(target, ec);
    for (const char* c : kCompanions) taken = taken || fs::exists(target + c, ec);
    if (!taken) break;
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    problem_ = "the damaged " + path_ + " cannot be moved aside (" + ec.message() + ")";
    return false;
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
      fs::remove(path_ + c, ec);
    } else if (fs::exists(path_ + c, ec)) {
      fs::rename(path_ + c, target + c, ec);
      if (ec) LogLine("Store: cannot move " + path_ + c + " aside (" + ec.message() + ")");
    }
  }
  return true;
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
  if (!dirty()) {
    saveFailed_ = false;
    return true;
  }
  if (path_.empty()) {  // in memory by choice: nothing to write
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  if (!db_) {  // Retry opens the file again
    saveFailed_ = true;
    return false;
  }
  std::string error;
  WriteResult written = Write(error);
  if (written == WriteResult::Damaged) {
    // Damage found now is handled as at open; the values in memory are good and go to a fresh file.
    StartAfresh({}, error);
    written = db_ ? Write(error) : WriteResult::Failed;
    if (!db_) error = problem_;
  }
  if (written == WriteResult::Ok) {
    if (failures_ > 0) LogLine("Store: saved after " + std::to_string(failures_) + " failed attempts");
    failures_ = 0;
    saveFailed_ = false;
    lastError_.clear();
    problem_.clear();
    return true;
  }
  ++failures_;
  saveFailed_ = true;
  problem_ = error;
  if (error != lastError_) {
    LogLine("Store: flush failed: " + error + "; the changes are kept and saved when the store can be written");
    lastError_ = error;
  }
  return false;
}

Prefs::WriteResult Prefs::Write(std::string& error) {
  auto failed = [&](int rc) {
    const int primary = rc & 0xff;
    error = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? path_ + " is locked by another program"
                                                                : std::string(sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? WriteResult::Damaged : WriteResult::Failed;
  };
  int rc = ExecCode(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return failed(rc);
  if (clearAll_ && (rc = ExecCode(db_, "DELETE FROM prefs")) != SQLITE_OK) return failed(rc);
  {
    Statement put(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!put.ok()) return failed(put.rc());
    Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!del.ok()) return failed(del.rc());
    for (const std::string& key : changed_) {
      auto v = values_.find(key);
      sqlite3_stmt* s = v == values_.end() ? del.get() : put.get();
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
      if (sqlite3_step(s) != SQLITE_DONE) {
        rc = sqlite3_errcode(db_);
        sqlite3_reset(s);
        return failed(rc);
      }
    }
  }
  rc = ExecCode(db_, "COMMIT");
  if (rc != SQLITE_OK) return failed(rc);
  changed_.clear();
  clearAll_ = false;
  return WriteResult::Ok;
}

void Prefs::Retry(double now) {
  if (path_.empty()) return;
  if (db_ && !(saveFailed_ && dirty())) {
    nextRetry_.reset();
    retryDelay_ = kFirstRetryDelay;
    return;
  }
  if (!nextRetry_) {
    nextRetry_ = now + retryDelay_;
    return;
  }
  if (now < *nextRetry_) return;
  bool ok = db_ || TryOpen(0);
  if (ok) ok = Save();
  if (ok && db_) {
    nextRetry_.reset();
    retryDelay_ = kFirstRetryDelay;
    return;
  }
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
  nextRetry_ = now + retryDelay_;
}

bool Prefs::SaveBeforeExit() {
  if (path_.empty()) return Save();
  // The first attempt may wait for another program's lock; the next ones ride out a failure
  // that does not last (an interrupted write, space freed meanwhile).
  for (int attempt = 0; attempt < kExitAttempts; ++attempt) {
    const int wait = attempt == 0 ? kDefaultBusyTimeoutMs : 0;
    if (!db_) TryOpen(wait);
    if (!db_) continue;
    sqlite3_busy_timeout(db_, wait);
    const bool saved = Save();
    if (db_) sqlite3_busy_timeout(db_, 0);
    if (saved && db_) return true;
  }
  return false;
}

}  // namespace engine
