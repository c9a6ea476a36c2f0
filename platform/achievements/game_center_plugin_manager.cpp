// Achievement reports kept as stored flags, one per achievement.
#include "platform/achievements/game_center_plugin_manager.h"

#include "engine/core/engine.h"

void GameCenterPluginManager::UnlockAchievement(const std::string& achievement) {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  const std::string key = "ach_" + achievement;
  if (prefs.GetInt(key, 0) == 1) return;
  prefs.SetInt(key, 1);
  prefs.Save();
  engine::LogLine("Achievement unlocked: " + achievement);
}
