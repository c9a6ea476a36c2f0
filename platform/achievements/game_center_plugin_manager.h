// GameCenterPluginManager: game-services sign-in (one automatic attempt per process, or on
// demand), the achievements screen and achievement unlocks guarded by a stored once-only flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

enum class LeaderboardType : int { None = 0 };

class GameCenterPluginManager : public engine::Component {
 public:
  // Achievement constants by name; the identifiers they stand for are configured (settings).
  static inline const std::string ClassicPack1Complete = "ClassicPack1Complete";
  static inline const std::string ClassicPack2Complete = "ClassicPack2Complete";
  static inline const std::string ClassicPack3Complete = "ClassicPack3Complete";
  static inline const std::string ClassicPack4Complete = "ClassicPack4Complete";
  static inline const std::string ClassicPack5Complete = "ClassicPack5Complete";
  static inline const std::string ClassicPack6Complete = "ClassicPack6Complete";
  static inline const std::string DrivePack1Complete = "DrivePack1Complete";
  static inline const std::string DrivePack2Complete = "DrivePack2Complete";
  static inline const std::string DrivePack3Complete = "DrivePack3Complete";
  static inline const std::string DrivePack4Complete = "DrivePack4Complete";
  static inline const std::string IcePack1Complete = "IcePack1Complete";
  static inline const std::string IcePack2Complete = "IcePack2Complete";
  static inline const std::string IcePack3Complete = "IcePack3Complete";
  static inline const std::string IcePack4Complete = "IcePack4Complete";
  static inline const std::string PyramidsPack1Complete = "PyramidsPack1Complete";
  static inline const std::string PyramidsPack2Complete = "PyramidsPack2Complete";
  static inline const std::string PyramidsPack3Complete = "PyramidsPack3Complete";
  static inline const std::string PyramidsPack4Complete = "PyramidsPack4Complete";
  static inline const std::string MultiPack1Complete = "MultiPack1Complete";
  static inline const std::string MultiPack2Complete = "MultiPack2Complete";
  static inline const std::string MultiPack3Complete = "MultiPack3Complete";
  static inline const std::string MultiPack4Complete = "MultiPack4Complete";
  static inline const std::string Classic100Percent = "Classic100Percent";
  static inline const std::string Drive100Percent = "Drive100Percent";
  static inline const std::string Ice100Percent = "Ice100Percent";
  static inline const std::string Multi100Percent = "Multi100Percent";
  static inline const std::string Pyramids100Percent = "Pyramids100Percent";

  static constexpr int androidPlayServicesAutoSignInMemoryMin = 512;
  static inline bool androidAutoSignInToPlayServices = true;
  static inline bool androidCheckDeviceMemory = false;

  std::unique_ptr<std::vector<std::string>> achievementsUnlocked;  // created on first use
  engine::Event<bool> onPlayerAuthenticated;
  engine::Event<bool> onAchievementReported;

  // The one automatic sign-in attempt of the process (enough memory, not yet tried).
  void CheckAndroidGameServicesLogin();
  // Signs in when nobody is signed in; a service that needs a server waits for the network.
  void AuthenticatePlayer();
  bool IsAuthenticated();
  // The achievements screen when signed in, else a sign-in.
  void ShowAchievements();
  // Reports the achievement once per install while signed in; false when signed out. The
  // once-only flag is stored (and flushed) when the report succeeds, so a failed report is
  // tried again at the next unlock.
  bool UnlockAchievement(const std::string& achievementID);
  void AddAchievementsUnlockedToReveal(const std::string& achievementID);
  void ShowCompletionBannerForAchievements();
  void ShowLeaderboard(LeaderboardType) {}
  void SubmitHighScore(long long, LeaderboardType) {}
  void OnAndroidPlayerAuthenticated(bool) {}

  // Tests: the process-wide flags of a fresh process.
  static void ResetForTests() {
    androidAutoSignInToPlayServices = true;
    androidCheckDeviceMemory = false;
  }
};
