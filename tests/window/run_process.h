// Starts a program with an argument list (no shell) and waits for it; output goes to a file.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace window_testing {

// Exit code of the program, or -1 when it could not start or did not exit normally.
inline int RunProcess(const std::vector<std::string>& args, const std::string& outputFile) {
  testing_support::GameProcess process(args, outputFile);
  const int code = process.Wait();
  return code < 0 ? -1 : code;
}

}  // namespace window_testing
