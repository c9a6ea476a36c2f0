// Level and LevelPack: progress read from and written to the store.
#include "levels/level_pack.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/progress_keys.h"

namespace {
// Ties levels and packs to their saved progress. Each property builds a key from its theme, pack
// and level numbers and goes to the store at once; no copy is held in the object, so two objects
// with the same numbers see the same progress. The second argument of the reads is the value used
// before anything was saved.
engine::Prefs& Store() { return engine::Engine::Get().prefs(); }
}  // namespace

// Stored values are kept in range where they are read: an edited or damaged store must not close a
// pack's levels, nor count more stars than a level can give.
int Level::Stars() const {
  return std::clamp(Store().GetInt(progress_keys::Stars(GameTheme, PackNumber, LevelNumber), 0), 0, 3);
}
void Level::Stars(int stars) { Store().SetInt(progress_keys::Stars(GameTheme, PackNumber, LevelNumber), stars); }
int Level::BestMoves() const {
  return std::max(Store().GetInt(progress_keys::BestMoves(GameTheme, PackNumber, LevelNumber), 0), 0);
}
void Level::BestMoves(int moves) { Store().SetInt(progress_keys::BestMoves(GameTheme, PackNumber, LevelNumber), moves); }

Level* LevelPack::GetLevel(int level) {
  // Level numbers start at 1 and the vector at 0, so level 1 is Levels[0]. The pointer refers into
  // the vector and stays valid only while Levels is not resized or moved.
  return level >= 1 && level <= MaxLevels() ? &Levels[static_cast<std::size_t>(level - 1)] : nullptr;
}
const Level* LevelPack::GetLevel(int level) const {
  return level >= 1 && level <= MaxLevels() ? &Levels[static_cast<std::size_t>(level - 1)] : nullptr;
}

bool LevelPack::CheckLevelHasKey(int level) const {
  // The key list is searched first, so the save state is asked only about levels that carry a key.
  return std::find(PackKeys.begin(), PackKeys.end(), level) != PackKeys.end() &&
         !GameSaveState::Instance().CheckHasClaimedLevelKey(GameTheme, PackNumber, level);
}

// 1 (only the first level open) to one past the last level (every level won).
int LevelPack::CurrentLevel() const {
  return std::clamp(Store().GetInt(progress_keys::CurrentLevel(GameTheme, PackNumber), 1), 1, MaxLevels() + 1);
}
void LevelPack::CurrentLevel(int level) { Store().SetInt(progress_keys::CurrentLevel(GameTheme, PackNumber), level); }
bool LevelPack::IsLocked() const { return Store().GetInt(progress_keys::Locked(GameTheme, PackNumber), 1) == 1; }
void LevelPack::IsLocked(bool locked) { Store().SetInt(progress_keys::Locked(GameTheme, PackNumber), locked ? 1 : 0); }

int LevelPack::CompletedStars() const {
  int sum = 0;
  for (const Level& level : Levels) sum += level.Stars();
  return sum;
}
