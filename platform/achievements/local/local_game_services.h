// The game-services stand-in: a local account whose signed-in state and reported achievements
// live in the store; its achievements screen is an engine-drawn list.
#pragma once

#include "platform/achievements/game_services.h"

class LocalGameServices : public GameServices {
 public:
  static constexpr const char* kSignedInKey = "gameServicesSignedIn";
  static constexpr const char* kReportedPrefix = "gameServicesReported_";

  bool IsSignedIn() override;
  bool NeedsNetwork() const override { return false; }
  void SignIn(std::function<void(bool success)> done) override;
  void ShowAchievements() override;
  void ReportProgress(const std::string& id, double progress, std::function<void(bool success)> done) override;
  void Reveal(const std::string& id) override;

  // Whether the account holds the identifier as unlocked.
  static bool IsReported(const std::string& id);
};
