// Draws procedural pictures below an assets folder: picturegen ASSETS_DIR.
//   textures/test_sheet.png  a 2x2 sprite sheet (green, yellow, magenta, cyan cells with a white
//                            rim), for checking texture offset and scale.
//   GameDialogImages/*.png   the tutorial cards' pictures.
//   the menu's pictures      see menu_pictures.h.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/sdl/screenshot.h"
#include "tools/picturegen/menu_pictures.h"
#include "tools/picturegen/tutorial_pictures.h"

namespace {

std::vector<std::uint8_t> TestSheet(int size) {
  const std::uint8_t cells[4][3] = {{40, 200, 70}, {245, 210, 40}, {215, 50, 190}, {40, 200, 220}};
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  const int half = size / 2, rim = std::max(1, size / 32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Rows top first: top-left green, top-right yellow, bottom-left magenta, bottom-right cyan.
      const int cell = (y < half ? 0 : 2) + (x < half ? 0 : 1);
      const int cx = x % half, cy = y % half;
      const bool edge = cx < rim || cy < rim || cx >= half - rim || cy >= half - rim;
      // A soft diagonal sheen keeps the cells from looking flat.
      const float sheen = 0.85f + 0.15f * std::sin((cx + cy) * 3.14159f / half);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) p[c] = edge ? 255 : static_cast<std::uint8_t>(cells[cell][c] * sheen);
      p[3] = 255;
    }
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: picturegen ASSETS_DIR\n";
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "textures" / "test_sheet.png";
  if (!engine::WritePng(out.string(), TestSheet(128), 128, 128, false)) {
    std::cerr << "picturegen: cannot write " << out << "\n";
    return 1;
  }
  std::cout << "wrote " << out.string() << "\n";
  if (!WriteTutorialPictures(argv[1])) return 1;
  const int menu = picturegen::WriteMenuPictures(argv[1]);
  if (menu < 0) return 1;
  std::cout << "wrote " << menu << " menu pictures below " << argv[1] << "\n";
  return 0;
}
