// The game-services account behind GameCenterPluginManager: sign-in, achievement reports and the
// achievements screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool IsSignedIn() = 0;
  // Whether signing in has to reach a server; an account kept on the device signs in offline.
  virtual bool NeedsNetwork() const { return true; }
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  virtual void ShowAchievements() = 0;
  // Reports progress (100 = unlocked) of an identifier; done tells whether the report went through.
  virtual void ReportProgress(const std::string& id, double progress, std::function<void(bool success)> done) = 0;
  virtual void Reveal(const std::string& id) = 0;

  // The account in use (the local stand-in unless replaced).
  static GameServices& Current();
  static void Use(std::unique_ptr<GameServices> services);
};
