// Clip rendering to files, and the manifest.
#include "tools/sfxgen/generate.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/catalogue.h"
#include "tools/sfxgen/synth/wav_file.h"

namespace sfxgen {

// Renders the catalogue to WAV files and describes them in a JSON manifest. GenerateSounds
// collects each clip's length by name while writing, and calls ManifestJson last, once the map is
// full.
std::string ManifestJson(const std::map<std::string, double>& seconds) {
  nlohmann::ordered_json clips = nlohmann::ordered_json::array();
  for (const ClipSpec& clip : Catalogue()) {
    nlohmann::ordered_json entry;
    entry["name"] = clip.name;
    entry["path"] = "sounds/" + clip.name;
    entry["description"] = clip.description;
    entry["loop"] = clip.loop;
    const auto it = seconds.find(clip.name);
    // A clip without a measured length gets 0. Others are rounded to milliseconds: 1.23456 becomes
    // 1.235.
    entry["seconds"] = it == seconds.end() ? 0.0 : std::round(it->second * 1000.0) / 1000.0;
    clips.push_back(entry);
  }
  nlohmann::ordered_json manifest;
  manifest["clips"] = clips;
  return manifest.dump(2) + "\n";
}

void GenerateSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::map<std::string, double> seconds;
  for (const ClipSpec& clip : Catalogue()) {
    const Signal s = clip.render();
    seconds[clip.name] = s.seconds();
    WriteWav(dir / (clip.name + ".wav"), s);
  }
  const std::filesystem::path manifestPath = dir / "sounds.json";
  std::ofstream manifest(manifestPath, std::ios::binary);
  manifest << ManifestJson(seconds);
  // A stream that failed to open stays failed, so this one check after flushing catches opening
  // and writing errors alike.
  if (!manifest.flush()) throw std::runtime_error("cannot write " + manifestPath.string());
}

}  // namespace sfxgen
