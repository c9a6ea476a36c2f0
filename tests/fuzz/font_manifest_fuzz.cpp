// Fuzzes the font manifest reader: a manifest or a LoadError naming where, never an abort.
#include "engine/text/font_manifest.h"
#include "engine/core/registry.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)engine::ParseFontManifest(fuzz::Text(data, size), "fonts.json");
  } catch (const engine::LoadError&) {
  }
  return 0;
}
