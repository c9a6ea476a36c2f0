// Sign-in rules and achievement unlocks over the game-services account.
#include "platform/achievements/game_center_plugin_manager.h"

#include "engine/core/engine.h"
#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/game_services.h"
#include "platform/achievements/local/local_game_services.h"
#include "platform/device/device_memory.h"
#include "platform/device/vk_utils.h"

namespace {

// The holder is a function-local static, so the local account is built on first use; returning a
// reference lets Use replace the service in place.
std::unique_ptr<GameServices>& Services() {
  static std::unique_ptr<GameServices> services = std::make_unique<LocalGameServices>();
  return services;
}

}  // namespace

GameServices& GameServices::Current() { return *Services(); }
void GameServices::Use(std::unique_ptr<GameServices> services) {
  // Null installs a fresh local account, so Current always has an object to dereference. The
  // assignment destroys the former service, so a reference taken from Current earlier must not be
  // kept across this call.
  Services() = services ? std::move(services) : std::make_unique<LocalGameServices>();
}

void GameCenterPluginManager::CheckAndroidGameServicesLogin() {
  if (!androidAutoSignInToPlayServices) return;
  // Memory is measured once per process; a reading of 511 clears the automatic flag for good,
  // while 512 passes.
  if (!androidCheckDeviceMemory) {
    androidCheckDeviceMemory = true;
    if (platform::SystemMemoryMB() < androidPlayServicesAutoSignInMemoryMin) androidAutoSignInToPlayServices = false;
  }
  if (androidAutoSignInToPlayServices) {
    // Cleared before the attempt, so one that AuthenticatePlayer drops for lack of a network still
    // uses up the single try.
    androidAutoSignInToPlayServices = false;
    AuthenticatePlayer();
  }
}

void GameCenterPluginManager::AuthenticatePlayer() {
  if (IsAuthenticated()) return;
  if (GameServices::Current().NeedsNetwork() && !VKUtils::HasInternet()) return;
  // The answer may come after this component is destroyed; the weak handle is tested before the
  // callback touches a member.
  std::weak_ptr<engine::Component> self = weak_from_this();
  GameServices::Current().SignIn([this, self](bool success) {
    if (!self.expired()) onPlayerAuthenticated.Invoke(success);
  });
}

bool GameCenterPluginManager::IsAuthenticated() { return GameServices::Current().IsSignedIn(); }

void GameCenterPluginManager::ShowAchievements() {
  if (IsAuthenticated())
    GameServices::Current().ShowAchievements();
  else
    AuthenticatePlayer();
}

bool GameCenterPluginManager::UnlockAchievement(const std::string& achievementID) {
  if (!IsAuthenticated()) return false;
  const std::string id = platform::AchievementId(achievementID);
  engine::LogLine("Logging achievment: " + id);
  // The stored flag is keyed by the configured identifier, not by the constant name passed in.
  if (!engine::Engine::Get().prefs().HasKey(id)) {
    std::weak_ptr<engine::Component> self = weak_from_this();
    GameServices::Current().ReportProgress(id, 100.0, [this, self, id](bool success) {
      if (success) {
        // Stored outside the lifetime test below, so a successful report is remembered even when
        // the component has gone.
        engine::Prefs& prefs = engine::Engine::Get().prefs();
        prefs.SetInt(id, 1);
        prefs.Save();
      } else {
        engine::LogLine("Achievement report failed, tried again at the next unlock: " + id);
      }
      if (!self.expired()) onAchievementReported.Invoke(success);
    });
    // Queued without waiting for the report's result, then revealed and emptied by the call below.
    AddAchievementsUnlockedToReveal(id);
  }
  ShowCompletionBannerForAchievements();
  return true;
}

void GameCenterPluginManager::AddAchievementsUnlockedToReveal(const std::string& achievementID) {
  if (!achievementsUnlocked) achievementsUnlocked = std::make_unique<std::vector<std::string>>();
  achievementsUnlocked->push_back(achievementID);
}

void GameCenterPluginManager::ShowCompletionBannerForAchievements() {
  if (!achievementsUnlocked || achievementsUnlocked->empty()) return;
  for (const std::string& id : *achievementsUnlocked) GameServices::Current().Reveal(id);
  achievementsUnlocked->clear();
}
