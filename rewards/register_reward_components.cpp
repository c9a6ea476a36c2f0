// The reward screens' scene fields.
#include "rewards/register_reward_components.h"

#include "engine/core/registry.h"
#include "localisation/game_language.h"
#include "platform/achievements/achievements_list.h"

void RegisterRewardComponents(engine::ComponentRegistry& /*registry*/) {
  // The achievements screen speaks the game's language.
  AchievementsList::localise = [](const std::string& english) { return GameLanguage::LocalizedText(english); };
}
