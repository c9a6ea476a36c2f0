// Opening a web or mail link with the desktop's handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Hands an http(s) or mailto link to the desktop's opener ("xdg-open", the link as its one
// argument, no shell). False when the link is refused (another scheme, control characters) or
// cannot be handed over.
bool OpenURL(const std::string& url);

// Tests: replaces the program launch (argv[0] is the program); an empty function restores it.
void SetUrlLauncherForTests(std::function<bool(const std::vector<std::string>& argv)> launcher);

}  // namespace platform
