// sfxgen: synthesises the game's sound effects and music loops into a folder of WAV files.
#include <cstdio>
#include <exception>

#include "tools/sfxgen/generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
    return 2;
  }
  try {
    sfxgen::GenerateSounds(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
