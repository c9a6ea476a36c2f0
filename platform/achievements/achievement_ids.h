// The achievements the game knows, by constant name, and their configured identifiers.
#pragma once

#include <array>
#include <string>

namespace platform {

// The 27 constant names in list order (packs by theme, then the themes at 100 %).
const std::array<const char*, 27>& AchievementNames();
// The game-services identifier configured for a constant name ("achievements" in the settings);
// the name itself when none is configured.
std::string AchievementId(const std::string& name);

}  // namespace platform
