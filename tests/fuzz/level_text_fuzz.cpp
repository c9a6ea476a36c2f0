// Fuzzes the level formats with one text each: the game's lenient readers and the strict ones,
// and what the strict ones accept comes back the same through the writer and the lenient readers.
#include "levels/format/level_format.h"
#include "levels/level_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const std::string text = fuzz::Text(data, size);
  LevelGrid grid = LevelManager::ParseLevelGrid(text, "fuzz");
  if (grid.rows() > LevelManager::kMaxGridSide || grid.columns() > LevelManager::kMaxGridSide) __builtin_trap();
  LevelInfo info = LevelManager::ParseLevelInfo(text);
  (void)info;
  auto hints = LevelManager::ParseLevelHints(text, "fuzz");
  (void)LevelManager::ParseInt(text);

  std::string error;
  std::vector<std::string> notes;
  if (auto strict = level_format::ReadGridStrict(text, error)) {
    const std::string written = level_format::WriteGrid(*strict);
    if (level_format::ReadGridStrict(written, error) != strict) __builtin_trap();
    if (strict->rows() <= level_format::kMaxGridSide && strict->columns() <= level_format::kMaxGridSide &&
        level_format::ReadGrid(written, notes) != *strict)
      __builtin_trap();
  }
  if (auto strict = level_format::ReadHintsStrict(text, error)) {
    if (level_format::ReadHintsStrict(level_format::WriteHints(*strict), error) != strict) __builtin_trap();
    if (level_format::ReadHints(level_format::WriteHints(*strict), notes) != *strict) __builtin_trap();
  }
  (void)level_format::ReadInfoStrict(text, error);
  return 0;
}
