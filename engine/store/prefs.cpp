// Key-value store on SQLite: reads from memory, one transaction per flush.
#include "engine/store/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

Prefs::Prefs(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  if (!Open()) {
    // Keep the unreadable file for inspection and start afresh beside it.
    Close();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    movedAside_ = path_ + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path_, movedAside_, ec);
    if (ec) {
      LogLine("Store: cannot move the unreadable store aside (" + ec.message() + "); keeping settings in memory");
      movedAside_.clear();
      path_.clear();
      return;
    }
    std::filesystem::remove(path_ + "-journal", ec);
    LogLine("Store: " + path + " was unreadable and has been moved to " + movedAside_ + "; starting with defaults");
    values_.clear();
    if (!Open()) {
      LogLine("Store: cannot create " + path + "; keeping settings in memory");
      Close();
      path_.clear();
    }
  }
}

Prefs::~Prefs() {
  Save();
  Close();
}

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::Open() {
  std::error_code ec;
  auto parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  if (!Exec(db_, "PRAGMA synchronous=FULL")) return false;
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") return false;
  }
  if (!Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"))
    return false;
  Statement read(db_, "SELECT key, kind, value FROM prefs");
  if (!read.ok()) return false;
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1));
    if (!key || !kind) continue;
    std::string k(kind);
    if (k == "int")
      values_[key] = static_cast<int>(sqlite3_column_int64(read.get(), 2));
    else if (k == "float")
      values_[key] = static_cast<float>(sqlite3_column_double(read.get(), 2));
    else if (k == "string") {
      const unsigned char* v = sqlite3_column_text(read.get(), 2);
      int n = sqlite3_column_bytes(read.get(), 2);
      values_[key] = std::string(reinterpret_cast<const char*>(v ? v : reinterpret_cast<const unsigned char*>("")), n);
    }
  }
  return rc == SQLITE_DONE;
}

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
  if (values_.erase(key)) changed_.insert(key);
}
void Prefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

bool Prefs::Save() {
  if (!dirty()) return true;
  if (!db_) {
    // In-memory store: nothing to write.
    changed_.clear();
    clearAll_ = false;
    return path_.empty();
  }
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    LogLine(std::string("Store: flush failed to start: ") + sqlite3_errmsg(db_));
    return false;
  }
  bool ok = true;
  if (clearAll_) ok = Exec(db_, "DELETE FROM prefs");
  {
    Statement put(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && put.ok() && del.ok();
    for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
      const std::string& key = *it;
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
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok && Exec(db_, "COMMIT")) {
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  LogLine(std::string("Store: flush failed: ") + sqlite3_errmsg(db_));
  Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace engine
