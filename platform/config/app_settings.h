// Configuration values of the game (links, service keys, identifiers), read from assets/config/settings.json.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The text value of a top-level key; nothing when the file, the key or a text value is missing.
std::optional<std::string> AppSetting(const std::string& key);
// The text value of a key inside a top-level object ("achievements" -> "ClassicPack1Complete").
std::optional<std::string> AppSettingIn(const std::string& section, const std::string& key);
// The number value of a top-level key; nothing when missing or not a number.
std::optional<double> AppSettingNumber(const std::string& key);

}  // namespace platform
