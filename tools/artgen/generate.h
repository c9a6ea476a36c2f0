// Writes every art file below an assets folder.
#pragma once

#include <string>

namespace artgen {

// Tile templates of every theme, ball, car and scene-piece templates, materials, background
// pictures, the tile index and the preview scene. Returns the number of files written.
int WriteAll(const std::string& assetsDir);

}  // namespace artgen
