// The menu's pictures: a picture and a backing per pack and theme, the full-stars icon, the
// padlock sheet, key, stars, arrows, dot, title marks, the menu background and the studio mark.
#pragma once

#include <string>

namespace picturegen {

// Writes every menu picture below the assets folder; returns how many files were written, or -1
// when one could not be written.
int WriteMenuPictures(const std::string& assetsDir);

}  // namespace picturegen
