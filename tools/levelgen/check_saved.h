// levelgen --check: the proven minimum of levels saved by the level editor.
#pragma once

#include <string>

namespace levelgen {

// Solves every level under DATA_DIR/levels/{theme}/{pack}/ and prints, per level, whether it can
// be won and in how few moves, against the target its info gives. 0 when every level is solvable.
int CheckSavedLevels(const std::string& dataDir);

}  // namespace levelgen
