// Local account: the store keeps who is signed in and what was reported, flushed at each change.
#include "platform/achievements/local/local_game_services.h"

#include "engine/core/engine.h"
#include "platform/achievements/achievements_list.h"

namespace {
// Plays the game-services account on top of the engine's preferences, calling each callback before
// the method returns.
engine::Prefs& Store() { return engine::Engine::Get().prefs(); }
}  // namespace

bool LocalGameServices::IsSignedIn() { return Store().GetInt(kSignedInKey, 0) == 1; }

void LocalGameServices::SignIn(std::function<void(bool)> done) {
  Store().SetInt(kSignedInKey, 1);
  // Saved before the callback, which therefore finds the signed-in state already stored.
  Store().Save();
  engine::LogLine("Game services: signed in to the local account");
  if (done) done(true);
}

void LocalGameServices::ShowAchievements() { AchievementsList::Show(); }

void LocalGameServices::ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) {
  if (!IsSignedIn()) {
    if (done) done(false);
    return;
  }
  // Partial progress is accepted but not kept: 50 reports success and stores nothing, 100 stores
  // the unlock.
  if (progress >= 100.0) {
    // The prefix keeps this record apart from the flag UnlockAchievement stores under the bare
    // identifier.
    Store().SetInt(kReportedPrefix + id, 1);
    Store().Save();
  }
  if (done) done(true);
}

void LocalGameServices::Reveal(const std::string& id) { engine::LogLine("Game services: achievement revealed " + id); }

bool LocalGameServices::IsReported(const std::string& id) { return Store().GetInt(kReportedPrefix + id, 0) == 1; }
