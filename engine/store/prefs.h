// The game's key-value store: ints, floats and strings by key, kept in memory and flushed to
// SQLite (prefs.sqlite3, table prefs(key, kind, value)) in one transaction per flush.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class Prefs {
 public:
  // Opens (or creates) the store file; an unreadable or corrupt file is moved aside and the
  // store starts empty. An empty path keeps everything in memory only.
  explicit Prefs(const std::string& path = "");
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
  // Where a corrupt file was moved, when that happened at open.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  using Value = std::variant<int, float, std::string>;
  bool Open();
  void Load();
  void Close();
  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
};

}  // namespace engine
