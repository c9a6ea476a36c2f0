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
  // How long the first open and the last save wait for another program's lock on the file.
  static constexpr int kDefaultBusyTimeoutMs = 3000;
  // Retries after a failure wait this long at first, doubling up to the longest wait.
  static constexpr double kFirstRetryDelay = 1.0;
  static constexpr double kLongestRetryDelay = 8.0;
  // Attempts of the last save before the game ends.
  static constexpr int kExitAttempts = 3;

  // Opens (or creates) the store file. A file SQLite reports as damaged is moved aside (with its
  // journal) and the store starts empty; a locked, unreadable or unwritable file is left alone
  // and opened again by Retry. An empty path keeps everything in memory only.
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

  // Writes every change since the last flush without waiting on another program's lock, so a
  // frame never stalls on it. Returns false (and logs the first of a run of failures) when the
  // write failed; the changes stay in memory and Retry writes them later.
  bool Save();
  // Called once a frame with the seconds since start: opens a store that could not be opened and
  // writes changes a failed save left, each after a growing delay.
  void Retry(double now);
  // The last save before the game ends: may wait for a lock. True when nothing is left unsaved.
  bool SaveBeforeExit();

  bool dirty() const { return !changed_.empty() || clearAll_; }
  const std::string& path() const { return path_; }
  // Where the last damaged file was moved, and how many were moved aside this run.
  const std::string& movedAsidePath() const { return movedAside_; }
  int movedAsideCount() const { return movedAsideCount_; }
  // False when a file was asked for but is not open for writing now.
  bool writable() const { return db_ != nullptr; }
  // False while a file was asked for and its values could not be read yet.
  bool read() const { return path_.empty() || loaded_; }
  // A file was asked for and progress is not being saved now: not open, or the last save failed.
  bool failing() const { return !path_.empty() && (!db_ || saveFailed_); }
  // Why progress cannot be saved (empty while saving works or the store is in memory by choice).
  const std::string& problem() const { return problem_; }

 private:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  enum class OpenResult { Ok, Damaged, Unusable };
  // Opens the file; reads its rows into `rows` when asked to.
  OpenResult Open(std::optional<Values>* rows, int busyTimeoutMs);
  OpenResult Fail(int code, const std::string& what);
  // Opens (again) and, on success, takes in the rows read; handles a damaged file.
  bool TryOpen(int busyTimeoutMs);
  void TakeIn(Values rows);
  // The file holds damage: moves it aside, starts a fresh file and writes every value kept.
  void StartAfresh(const std::vector<std::pair<std::string, std::string>>& companions, std::string damage);
  bool MoveAside(const std::vector<std::pair<std::string, std::string>>& companions);
  enum class WriteResult { Ok, Failed, Damaged };
  WriteResult Write(std::string& error);
  void Close();
  std::string path_;
  std::string movedAside_;
  int movedAsideCount_ = 0;
  std::string problem_;
  int openTimeoutMs_;
  sqlite3* db_ = nullptr;
  Values values_;
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
  bool loaded_ = false;      // the values in memory hold what the file held
  bool saveFailed_ = false;  // the last write failed; changes wait for Retry
  int failures_ = 0;         // failed attempts since the last good write
  std::string lastError_;    // logged once for a run of failures with the same reason
  double retryDelay_ = kFirstRetryDelay;
  std::optional<double> nextRetry_;
};

}  // namespace engine
