// Key formats of the progress store; the numbers are written in decimal.
#include "levels/progress_keys.h"

#include "levels/text_format.h"

namespace progress_keys {

namespace {
long long T(GameTheme theme) { return static_cast<int>(theme); }
}  // namespace

std::string Stars(GameTheme theme, int pack, int level) { return FormatInts("qz2stars_{0}_{1}_{2}", {T(theme), pack, level}); }
std::string BestMoves(GameTheme theme, int pack, int level) {
  return FormatInts("qz2bmoves_{0}_{1}_{2}", {T(theme), pack, level});
}
std::string CurrentLevel(GameTheme theme, int pack) { return FormatInts("qz2curLevel{0}_{1}", {T(theme), pack}); }
std::string Locked(GameTheme theme, int pack) { return FormatInts("qz2lplcked{0}_{1}", {T(theme), pack}); }
// No separators: theme 1 pack 1 level 11 and theme 1 pack 11 level 1 share a marker.
std::string LevelFirstFinish(GameTheme theme, int pack, int level) {
  return FormatInts("analytslffin{0}{1}{2}", {T(theme), pack, level});
}
std::string PackCompleted(GameTheme theme, int pack) { return FormatInts("analytpcomp{0}{1}", {T(theme), pack}); }

}  // namespace progress_keys
