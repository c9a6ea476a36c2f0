// Fuzzes the input-script parser: any text is a script or a named bad line, never a crash.
#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto events = engine::ParseInputScript(fuzz::Text(data, size), "fuzz.txt");
    for (std::size_t i = 1; i < events.size(); ++i)
      if (events[i].frame < events[i - 1].frame) __builtin_trap();  // sorted by frame
  } catch (const engine::InputScriptError&) {
  }
  return 0;
}
