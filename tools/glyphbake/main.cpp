// Renders every character of every font's character set once and writes the cells to the glyph
// cache the game reads at start: glyphbake ASSETS_DIR OUT_FILE.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/text/fonts.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyphbake ASSETS_DIR OUT_FILE\n";
    return 2;
  }
  setenv("QUENZA_ASSETS", argv[1], 1);  // the font store finds its manifest there without an engine
  engine::FontLibrary fonts;
  std::string problem;
  if (!fonts.BakeGlyphCache(argv[2], problem)) {
    std::cerr << "glyphbake: " << problem << "\n";
    return 1;
  }
  return 0;
}
