// The stored keys of level and pack progress and of the one-shot analytics markers.
#pragma once

#include <string>

#include "levels/game_theme.h"

namespace progress_keys {

std::string Stars(GameTheme theme, int pack, int level);
std::string BestMoves(GameTheme theme, int pack, int level);
std::string CurrentLevel(GameTheme theme, int pack);
std::string Locked(GameTheme theme, int pack);
std::string LevelFirstFinish(GameTheme theme, int pack, int level);
std::string PackCompleted(GameTheme theme, int pack);

}  // namespace progress_keys
