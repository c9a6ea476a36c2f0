// Achievement identifiers come from the configuration, never from code.
#include "platform/achievements/achievement_ids.h"

#include "platform/config/app_settings.h"

namespace platform {

// Supplies the fixed list of achievement names and turns a name into its configured identifier.
// The list is built on first use and returned by reference, so callers can keep that reference
// while the program runs.
const std::array<const char*, 27>& AchievementNames() {
  static const std::array<const char*, 27> names = {
      "ClassicPack1Complete",  "ClassicPack2Complete",  "ClassicPack3Complete",  "ClassicPack4Complete",
      "ClassicPack5Complete",  "ClassicPack6Complete",  "DrivePack1Complete",    "DrivePack2Complete",
      "DrivePack3Complete",    "DrivePack4Complete",    "IcePack1Complete",      "IcePack2Complete",
      "IcePack3Complete",      "IcePack4Complete",      "PyramidsPack1Complete", "PyramidsPack2Complete",
      "PyramidsPack3Complete", "PyramidsPack4Complete", "MultiPack1Complete",    "MultiPack2Complete",
      "MultiPack3Complete",    "MultiPack4Complete",    "Classic100Percent",     "Drive100Percent",
      "Ice100Percent",         "Pyramids100Percent",    "Multi100Percent"};
  return names;
}

// Without an entry in the "achievements" section the name is its own identifier: Ice100Percent
// stays Ice100Percent, and the caller is not told that the setting is absent.
std::string AchievementId(const std::string& name) { return AppSettingIn("achievements", name).value_or(name); }

}  // namespace platform
