// GameSaveState: selection, flags, stored counters and the star rating.
#include "levels/game_save_state.h"

#include "engine/core/checked_numbers.h"
#include "engine/core/engine.h"
#include "levels/global_settings.h"
#include "levels/level_manager.h"
#include "levels/text_format.h"

namespace {

constexpr const char* kLastGameTheme = "quenza2_lastGameTheme";
constexpr const char* kHints = "quenza2_hints";
constexpr const char* kKeys = "quenza2_keys";
constexpr const char* kHintTutorial = "quenza2_hintlevel_played";

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

// Theme Ice, pack 2, level 15 gives "qz2keyclaimed3_2_15". The underscore keeps pack 1, level 12
// apart from pack 11, level 2. Changing this text would orphan the claims already stored.
std::string ClaimedKey(GameTheme theme, int pack, int level) {
  return FormatInts("qz2keyclaimed{0}_{1}_{2}", {static_cast<int>(theme), pack, level});
}

}  // namespace

std::unique_ptr<GameSaveState> GameSaveState::instance;

GameSaveState& GameSaveState::Instance() {
  if (!instance) instance = std::make_unique<GameSaveState>(Key{});
  return *instance;
}

// Drops only the object in memory: references from an earlier Instance() dangle afterwards, and
// the stored counters and claims stay.
void GameSaveState::ResetForTests() { instance.reset(); }

GameTheme GameSaveState::CurrentGameTheme() {
  if (fetchedLastGameTheme) return _currentGameTheme;
  // Set before the editor check, so a first read during an editor session also settles the matter:
  // the stored theme is not looked up later in that process.
  fetchedLastGameTheme = true;
  if (!GlobalSettings::LoadingFromLevelEditor) {
    const int stored = Store().GetInt(kLastGameTheme, 1);
    // A stored number outside the five themes (an old or edited store) falls back to the first.
    if (stored >= static_cast<int>(GameTheme::Normal) && stored <= static_cast<int>(GameTheme::Multi))
      _currentGameTheme = static_cast<GameTheme>(stored);
    else
      engine::LogLine("Stored theme " + std::to_string(stored) + " is not a theme; using theme 1");
  }
  return _currentGameTheme;
}

// Goes through the reader, not the field, so a process that has not touched the theme yet loads
// the stored one before writing. The write waits for a later Save().
void GameSaveState::SaveCurrentGameTheme() { Store().SetInt(kLastGameTheme, static_cast<int>(CurrentGameTheme())); }

// With nothing stored yet, a player starts with 3 hints and 2 keys.
int GameSaveState::GetCurrentHints() const { return Store().GetInt(kHints, 3); }
int GameSaveState::GetCurrentKeys() const { return Store().GetInt(kKeys, 2); }

void GameSaveState::SetCurrentHints(int hints) {
  Store().SetInt(kHints, hints);
  Store().Save();
}

void GameSaveState::SetCurrentKeys(int keys) {
  Store().SetInt(kKeys, keys);
  Store().Save();
}

void GameSaveState::UseHint() { SetCurrentHints(engine::SaturatingAdd(GetCurrentHints(), -1)); }

bool GameSaveState::HasCompletedHintTutorial() const { return Store().GetInt(kHintTutorial, 0) == 1; }

void GameSaveState::CompleteHintTutorial() {
  Store().SetInt(kHintTutorial, 1);
  Store().Save();
}

bool GameSaveState::CheckHasClaimedLevelKey(GameTheme theme, int pack, int level) const {
  return Store().GetInt(ClaimedKey(theme, pack, level), 0) == 1;
}

void GameSaveState::SetClaimLevelKey(GameTheme theme, int pack, int level) {
  Store().SetInt(ClaimedKey(theme, pack, level), 1);
}

bool GameSaveState::GrantLevelKey(GameTheme theme, int pack, int level) {
  // A repeated call ends here and writes nothing, so replaying a level cannot raise the key count
  // again.
  if (CheckHasClaimedLevelKey(theme, pack, level)) return false;
  SetClaimLevelKey(theme, pack, level);
  SetCurrentKeys(engine::SaturatingAdd(GetCurrentKeys(), 1));  // flushes the claim with the new count
  return true;
}

int GameSaveState::CalculateStarRating(GameTheme theme, int pack, int level, int movesMade) {
  // Answered before the level lookup, so an attempt without moves needs no level info.
  if (movesMade == 0) {
    engine::LogLine("CALCULATING STARS: no moves made, no stars");
    return 0;
  }
  int target = LevelManager::GetLevelInfo(theme, pack, level).MinMoves;
  engine::LogLine("CALCULATING IN HERE: targetMoves:" + std::to_string(target) +
                  " movesMade:" + std::to_string(movesMade));
  return StarRating(target, movesMade);
}

int GameSaveState::StarRating(int target, int movesMade) {
  if (movesMade == 0) return 0;
  // With a target of 10, 10 moves give 3 stars, 11 and 12 give 2, and 13 gives 1.
  if (movesMade <= target) return 3;
  if (movesMade - 2 <= target) return 2;  // not target + 2: a level file's target may be the largest int
  return 1;
}

// Flushes what was written without a flush, such as the last theme or a claim made through
// SetClaimLevelKey.
void GameSaveState::SaveGameData() {
  engine::LogLine("Saving Game Data");
  Store().Save();
}

// Reading consumes the flag: a second call returns false until SetHintMode() is called again.
bool GameSaveState::CheckAndClearHintMode() {
  bool was = hintMode;
  hintMode = false;
  return was;
}

// Clears both requests at once, since each has its own check and a leftover one would still be
// reported.
void GameSaveState::SetBackToTurntable() {
  returnToLevelSelect = false;
  returnToLevelPackSelect = false;
}

bool GameSaveState::CheckAndClearReturnToLevelSelect() {
  bool was = returnToLevelSelect;
  returnToLevelSelect = false;
  return was;
}

bool GameSaveState::CheckAndClearReturnToLevelPackSelect() {
  bool was = returnToLevelPackSelect;
  returnToLevelPackSelect = false;
  return was;
}
