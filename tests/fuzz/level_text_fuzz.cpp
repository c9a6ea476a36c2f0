// Fuzzes the level grid, info and hint parsers with one text each.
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
  (void)hints;
  (void)LevelManager::ParseInt(text);
  return 0;
}
