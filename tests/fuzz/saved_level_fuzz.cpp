// Fuzzes the editor's saved levels read back from the data folder: grid, info and hint files
// (the input split at the first two NUL bytes), read as the play scene and the editor read them.
#include "levels/level_manager.h"
#include "levels/saved_levels.h"
#include "tests/fuzz/fuzz_data_dir.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataEngine();
  const std::string text = fuzz::Text(data, size);
  const std::size_t a = text.find('\0');
  const std::size_t b = a == std::string::npos ? a : text.find('\0', a + 1);
  const std::string grid = text.substr(0, a);
  const std::string info = a == std::string::npos ? "" : text.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  const std::string hints = b == std::string::npos ? "" : text.substr(b + 1);
  const auto folder = fuzz::FoldersOnce().data;
  fuzz::WriteFile(folder / LevelManager::LevelGridPath(GameTheme::Normal, 1, 1), grid);
  fuzz::WriteFile(folder / LevelManager::LevelInfoPath(GameTheme::Normal, 1, 1), info);
  fuzz::WriteFile(folder / LevelManager::LevelHintsPath(GameTheme::Normal, 1, 1), hints);
  const SavedLevelRead read = ReadSavedLevel(GameTheme::Normal, 1, 1);
  if (const auto& level = read.level) {
    // A level read back is a whole board within the largest side, with no problem beside it.
    if (level->grid.rows() < 1 || level->grid.columns() < 1 || level->grid.rows() > LevelManager::kMaxGridSide ||
        level->grid.columns() > LevelManager::kMaxGridSide || !read.problem.empty())
      __builtin_trap();
    (void)level->info.TimerCountDown();
  }
  return 0;
}
