// Fuzzes the command line: words split at NUL or newline, parsed with the game's own options.
#include <vector>

#include "app/game_hooks.h"
#include "engine/app/application.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::GameHooks hooks = quenza::MakeGameHooks();
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n')
      args.emplace_back();
    else
      args.back() += c;
  }
  std::string error;
  auto parsed = engine::ParseOptions(args, hooks, error);
  if (!parsed && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
