// The game's key-value store: ints, floats and strings by key, kept in memory and flushed to
// SQLite (prefs.sqlite3, table prefs(key, kind, value)) in one transaction per flush.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class Prefs {
 public:
  // How long an operation waits for another program's lock on the file before giving up.
  static constexpr int kDefaultBusyTimeoutMs = 3000;

  // Opens (or creates) the store file. Only a file SQLite reports as damaged is moved aside (with
  // its journal) and the store starts empty; a locked, unreadable or unwritable file is left
  // alone and the store runs without writing (see writable()). An empty path keeps everything in
  // memory only.
  explicit Prefs(const std::string& path = "", int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A value stored under another kind reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last flush; returns false (and logs) when the write failed.
  bool Save();
  bool dirty() const { return !changed_.empty() || clearAll_; }
  const std::string& path() const { return path_; }
  // Where a damaged file was moved, when that happened at open.
  const std::string& movedAsidePath() const { return movedAside_; }
  // False when a file was asked for but nothing can be written to it this run.
  bool writable() const { return db_ != nullptr; }
  // Why progress cannot be saved (empty while the store is writable or in memory by choice).
  const std::string& problem() const { return problem_; }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenResult { Ok, Damaged, Unusable };
  OpenResult Open();
  OpenResult Fail(int code, const std::string& what);
  void MoveAside(const std::vector<std::pair<std::string, std::string>>& companions);
  void Close();
  std::string path_;
  std::string movedAside_;
  std::string problem_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
};

}  // namespace engine
