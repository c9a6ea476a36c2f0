// Fuzzes the store's loading of rows: each input line "key<TAB>kind<TAB>value" becomes a row of a
// fresh prefs table (a value "i...", "f...", "b..." or "n" is stored as an integer, a real, a blob
// or NULL, anything else as text), then the store is opened, read, written and flushed.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/store/prefs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const std::string& StorePath() {
  // In memory-backed /dev/shm where there is one: every run writes and syncs a fresh file.
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  static const std::string path = (folder / ("quenza-fuzz-store-" + std::to_string(getpid()) + ".sqlite3")).string();
  return path;
}

void Bind(sqlite3_stmt* s, int i, const std::string& v) {
  if (v == "n") {
    sqlite3_bind_null(s, i);
  } else if (!v.empty() && v[0] == 'i') {
    sqlite3_bind_int64(s, i, std::strtoll(v.c_str() + 1, nullptr, 10));
  } else if (!v.empty() && v[0] == 'f') {
    sqlite3_bind_double(s, i, std::strtod(v.c_str() + 1, nullptr));
  } else if (!v.empty() && v[0] == 'b') {
    sqlite3_bind_blob(s, i, v.data() + 1, static_cast<int>(v.size() - 1), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const std::string& path = StorePath();
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-journal");
  std::vector<std::string> keys;
  {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
      sqlite3_close(db);
      return 0;
    }
    // No constraints: another tool may have written anything.
    sqlite3_exec(db, "CREATE TABLE prefs(key, kind, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3)", -1, &put, nullptr);
    std::istringstream lines(fuzz::Text(data, size));
    int rows = 0;
    for (std::string line; std::getline(lines, line) && rows < 64; ++rows) {
      std::string fields[3];
      std::size_t at = 0;
      for (int f = 0; f < 3; ++f) {
        const std::size_t tab = f < 2 ? line.find('\t', at) : std::string::npos;
        fields[f] = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        at = tab == std::string::npos ? line.size() : tab + 1;
      }
      for (int f = 0; f < 3; ++f) Bind(put, f + 1, fields[f]);
      sqlite3_step(put);
      sqlite3_reset(put);
      keys.push_back(fields[0]);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
  }
  engine::Prefs store(path);
  for (const std::string& key : keys) {
    (void)store.GetInt(key, 1);
    (void)store.GetFloat(key, 1.0f);
    (void)store.GetString(key, "x");
    (void)store.HasKey(key);
  }
  store.SetInt("quenza2_keys", 3);
  (void)store.Save();
  return 0;
}
