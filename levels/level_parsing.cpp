// The game's readers of the level formats: the lenient reader, with what it met in the log.
#include "engine/core/log.h"
#include "levels/format/level_format.h"
#include "levels/level_manager.h"

namespace {

// Passes level text to the format readers and writes the notes they collect to the log, one line
// per note, tagged with the kind of text and its source. Info text is read without notes.
void LogNotes(std::string_view what, const std::vector<std::string>& notes, std::string_view source) {
  for (const std::string& note : notes) engine::LogLine(std::string(what) + note + " FILE:" + std::string(source));
}

}  // namespace

std::optional<std::int32_t> LevelManager::ParseInt(std::string_view text) { return level_format::ParseInt(text); }

LevelGrid LevelManager::ParseLevelGrid(std::string_view text, std::string_view source) {
  std::vector<std::string> notes;
  // Notes do not stop the result: whatever grid the reader made is returned, and the caller learns
  // of trouble only through the log.
  LevelGrid grid = level_format::ReadGrid(text, notes);
  LogNotes("LEVEL GRID: ", notes, source);
  return grid;
}

LevelInfo LevelManager::ParseLevelInfo(std::string_view text) { return level_format::ReadInfo(text); }

std::vector<HintAction> LevelManager::ParseLevelHints(std::string_view text, std::string_view source) {
  std::vector<std::string> notes;
  std::vector<HintAction> hints = level_format::ReadHints(text, notes);
  LogNotes("LEVEL HINTS: ", notes, source);
  return hints;
}
