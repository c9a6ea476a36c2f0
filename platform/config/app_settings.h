// Configuration values of the game (links, service keys), read from assets/config/settings.json.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The text value of a top-level key; nothing when the file, the key or a text value is missing.
std::optional<std::string> AppSetting(const std::string& key);

}  // namespace platform
