// Storing edited levels in the data folder, in the packaged formats, one whole file at a time.
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/resources/text_file.h"
#include "levels/level_manager.h"

namespace fs = std::filesystem;

namespace {

void Fail(const std::string& what) { engine::LogLine("LEVEL SAVE FAILED: " + what); }

// Where a level file goes; empty when there is no data folder or the level is not a real one.
fs::path DataFile(const std::string& relative, GameTheme theme, int levelPack, int levelNumber) {
  int t = static_cast<int>(theme);
  if (t < static_cast<int>(GameTheme::Normal) || t > static_cast<int>(GameTheme::Multi) || levelPack < 1 ||
      levelNumber < 1) {
    Fail("no such level " + std::to_string(t) + "/" + std::to_string(levelPack) + "/" + std::to_string(levelNumber));
    return {};
  }
  const std::string& dataDir = engine::Engine::Get().options().dataDir;
  if (dataDir.empty()) {
    Fail("no data folder for " + relative);
    return {};
  }
  return fs::path(dataDir) / relative;
}

// Writes the text beside the target and renames it over the target, so a reader or a crash sees
// either the old file or the new one, never a part of it.
bool WriteWhole(const fs::path& target, const std::string& text) {
  if (target.empty()) return false;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    Fail(target.string() + ": " + ec.message());
    return false;
  }
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      Fail(temp.string() + ": cannot write");
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    Fail(target.string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  engine::TextFile read = engine::ReadTextFile(path);
  if (!read.text) engine::LogLine("Levels: " + path.string() + " " + read.problem + "; not read");
  return std::move(read.text);
}

}  // namespace

bool LevelManager::WriteLevelDataToTxt(GameTheme theme, int levelPack, int levelNumber, const LevelGrid& levelData) {
  fs::path target = DataFile(LevelGridPath(theme, levelPack, levelNumber), theme, levelPack, levelNumber);
  if (target.empty()) return false;
  if (levelData.rows() < 1 || levelData.columns() < 1) {
    Fail(target.string() + ": the grid has no cells");
    return false;
  }
  std::string text;
  for (int r = 0; r < levelData.rows(); ++r) {
    if (r > 0) text += '|';
    for (int c = 0; c < levelData.columns(); ++c) {
      if (c > 0) text += ',';
      text += std::to_string(levelData.At(r, c));
    }
  }
  return WriteWhole(target, text);
}

bool LevelManager::WriteLevelInfoToTxt(GameTheme theme, int levelPack, int levelNumber, std::optional<int> minMoves,
                                       std::optional<::GameMode> gameMode, std::optional<int> timerCountdown) {
  fs::path target = DataFile(LevelInfoPath(theme, levelPack, levelNumber), theme, levelPack, levelNumber);
  if (target.empty()) return false;
  if (!minMoves) {
    // Keep the target the level has: the one stored here before, else the packaged one.
    int kept = 0;
    if (auto stored = ReadFile(target)) kept = ParseLevelInfo(*stored).MinMoves;
    if (kept <= 0) kept = GetLevelInfo(theme, levelPack, levelNumber).MinMoves;
    if (kept > 0) minMoves = kept;
  }
  return WriteWhole(target, FormatInfo(minMoves, gameMode, timerCountdown));
}

bool LevelManager::WriteLevelHints(const std::vector<HintAction>& hintActions, GameTheme theme, int levelPack,
                                   int levelNumber) {
  fs::path target = DataFile(LevelHintsPath(theme, levelPack, levelNumber), theme, levelPack, levelNumber);
  if (target.empty()) return false;
  return WriteWhole(target, FormatHints(hintActions));
}

std::string LevelManager::FormatInfo(std::optional<int> minMoves, std::optional<::GameMode> gameMode,
                                     std::optional<int> timerCountdown) {
  std::string text;
  auto add = [&](std::string_view key, int value) {
    if (!text.empty()) text += '|';
    text += key;
    text += ',';
    text += std::to_string(value);
  };
  if (minMoves) add(levelInfoKeyMinMoves, *minMoves);
  if (gameMode) add(levelInfoKeyGameMode, static_cast<int>(*gameMode));
  if (timerCountdown) add(levelInfoKeyTimerCountdown, *timerCountdown);
  return text;
}

std::string LevelManager::FormatHints(const std::vector<HintAction>& hintActions) {
  std::string text;
  for (const HintAction& a : hintActions) {
    if (!text.empty()) text += '|';
    bool move = a.type == HintAction::HintType::Move;
    text += move ? levelHintMoveTile : levelHintMoveBall;
    text += ':';
    // The four-value form leaves the ball index at 0, which a slide does not use.
    if (!move || a.ballIndex != 0) text += std::to_string(a.ballIndex) + ",";
    text += std::to_string(a.fromX) + "," + std::to_string(a.fromY) + "," + std::to_string(a.toX) + "," +
            std::to_string(a.toY);
  }
  return text;
}
