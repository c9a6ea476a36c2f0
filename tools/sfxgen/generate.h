// Renders every clip into a folder as WAV files, with the manifest beside them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace sfxgen {

// Renders the whole catalogue into dir (created when missing) and writes dir/sounds.json.
// Throws on a write error.
void GenerateSounds(const std::filesystem::path& dir);

// The manifest text: one entry per clip with its name, path, description, loop flag and length in
// seconds (taken from `seconds`, by clip name).
std::string ManifestJson(const std::map<std::string, double>& seconds);

}  // namespace sfxgen
