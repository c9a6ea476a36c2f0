// LevelPackManager: building the catalogue once, answering about packs and booking won levels.
#include "levels/level_pack_manager.h"

#include "engine/core/engine.h"
#include "levels/game_save_state.h"
#include "levels/level_manager.h"
#include "levels/pack_catalogue.h"
#include "levels/progress_keys.h"
#include "levels/level_services.h"

namespace {

// Builds the packs and their levels on first access, answers lookups and star totals from them,
// and books wins. The structure stays in memory, grouped by theme, while locks, stars, best moves
// and the highest open level go through the store on each call. Booking saves a result before it
// reports the event that carries it. Nothing here flushes the store.
engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

void LogLevelEvent(LevelEvent event, GameTheme theme, int pack, const std::map<std::string, int>& parameters) {
  if (const auto& log = LevelServices::Installed().logLevelEvent) log(event, theme, pack, parameters);
}

}  // namespace

std::unique_ptr<LevelPackManager> LevelPackManager::instance;

LevelPackManager& LevelPackManager::Instance() {
  if (!instance) instance = std::make_unique<LevelPackManager>(Key{});
  return *instance;
}

// Pointers and references taken from the old catalogue dangle after this; the stored progress
// stays.
void LevelPackManager::ResetForTests() { instance.reset(); }

LevelPackManager::LevelPackManager(Key) {
  for (const PackEntry& entry : PackCatalogue()) {
    LevelPack pack(entry.theme, entry.pack);
    pack.PackTitle = entry.title;
    pack.PackDescription = entry.description;
    pack.KeysToUnlock = entry.keysToUnlock;
    pack.PackKeys = entry.keyLevels;
    // The first pack is open on every install.
    if (entry.theme == GameTheme::Normal && entry.pack == 1) pack.IsLocked(false);
    int count = LevelManager::GetNumLevels(entry.theme, entry.pack);
    pack.Levels.reserve(static_cast<std::size_t>(count));
    // Levels go in by number, so level n sits at index n - 1, where LevelPack::GetLevel looks for
    // it.
    for (int level = 1; level <= count; ++level) pack.Levels.emplace_back(entry.theme, entry.pack, level);
    // GetLevelPack finds a pack by position, so the catalogue must list each theme's packs in
    // order from 1.
    themePacks[entry.theme].push_back(std::move(pack));
  }
}

int LevelPackManager::GetNumberOfPacks(GameTheme theme) const {
  auto it = themePacks.find(theme);
  return it == themePacks.end() ? 0 : static_cast<int>(it->second.size());
}

LevelPack* LevelPackManager::GetLevelPack(GameTheme theme, int pack) {
  auto it = themePacks.find(theme);
  if (it == themePacks.end() || pack < 1 || pack > static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<std::size_t>(pack - 1)];
}

Level* LevelPackManager::GetLevel(GameTheme theme, int pack, int level) {
  LevelPack* p = GetLevelPack(theme, pack);
  return p ? p->GetLevel(level) : nullptr;
}

bool LevelPackManager::AllPacksLocked(GameTheme theme) {
  auto it = themePacks.find(theme);
  if (it == themePacks.end()) return true;
  for (const LevelPack& pack : it->second)
    if (!pack.IsLocked()) return false;
  return true;
}

bool LevelPackManager::UnlockPack(GameTheme theme, int packNumber) {
  LevelPack* pack = GetLevelPack(theme, packNumber);
  if (!pack || !pack->IsLocked()) return false;
  pack->IsLocked(false);
  return true;
}

float LevelPackManager::GetThemeCompletionPercent(GameTheme theme) {
  auto it = themePacks.find(theme);
  if (it == themePacks.end()) return 0.0f;
  int completed = 0, total = 0;
  for (const LevelPack& pack : it->second) {
    // Stars are summed over the packs before dividing, so larger packs weigh more: 30 stars earned
    // of 120 possible give 0.25.
    completed += pack.CompletedStars();
    total += pack.TotalStars();
  }
  return total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f;
}

void LevelPackManager::GetPackCompletionStars(GameTheme theme, int pack, int& completedStars, int& totalStars) {
  const LevelPack* p = GetLevelPack(theme, pack);
  completedStars = p ? p->CompletedStars() : 0;
  totalStars = p ? p->TotalStars() : 0;
}

void LevelPackManager::UpdateLevelComplete(GameTheme theme, int pack, int level, int movesMade) {
  engine::LogLine("LEVEL COMPLETE: theme " + std::to_string(static_cast<int>(theme)) + " pack " + std::to_string(pack) +
                  " level " + std::to_string(level) + " moves " + std::to_string(movesMade));
  LevelPack* p = GetLevelPack(theme, pack);
  Level* l = p ? p->GetLevel(level) : nullptr;
  if (!l) {
    engine::LogLine("LEVEL COMPLETE: not a level of the catalogue, nothing booked");
    return;
  }

  bool firstFinish = false;
  int cur = p->CurrentLevel();
  // A win at or past the highest open level moves it by one step: with cur at 4, winning level 4
  // opens level 5, while winning level 2 leaves it at 4. The marker is separate from the current
  // level, so a first finish is not reported again if that level is ever set back.
  if (level >= cur) {
    std::string marker = progress_keys::LevelFirstFinish(theme, pack, level);
    if (!Store().HasKey(marker)) {
      Store().SetInt(marker, 1);
      firstFinish = true;
    }
    p->CurrentLevel(cur + 1);
  }

  // The rating is taken for the current selection, which is the level being booked.
  GameSaveState& save = GameSaveState::Instance();
  int stars = save.CalculateStarRating(save.CurrentGameTheme(), save.currentLevelPack(), save.currentGameLevel(), movesMade);
  // The events carry a rating only when it beats the stored one: 3 over a stored 2 is saved and
  // sent, a second 3 is sent as 0.
  if (l->Stars() < stars)
    l->Stars(stars);
  else
    stars = 0;
  int best = l->BestMoves();
  // A best of 0 means no win yet and needs its own test, since no real move count would be lower.
  if (best == 0 || best >= movesMade) l->BestMoves(movesMade);

  const std::map<std::string, int> parameters = {{"level", level}, {"moves", movesMade}, {"stars", stars}};
  LogLevelEvent(LevelEvent::LevelComplete, theme, pack, parameters);
  if (firstFinish) LogLevelEvent(LevelEvent::FirstFinish, theme, pack, parameters);

  std::string packMarker = progress_keys::PackCompleted(theme, pack);
  // The current level is read again because the step above may have moved it: winning level 20 of
  // 20 makes it 21, one past the end. The marker keeps later wins from repeating the event.
  if (p->CurrentLevel() == p->MaxLevels() + 1 && !Store().HasKey(packMarker)) {
    Store().SetInt(packMarker, 1);
    LogLevelEvent(LevelEvent::PackCompleted, theme, pack, parameters);
  }
}
