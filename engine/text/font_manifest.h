// The font manifest (assets/fonts/fonts.json) as plain data: SDF settings, faces, fallback chain
// and fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FontManifest {
  struct Face {
    std::string name;
    std::vector<std::string> files;  // tried in order; relative to the manifest's folder
    int index = 0;                   // face index inside a collection file
  };
  struct Entry {
    std::string name;
    std::vector<std::string> faces;
    bool drawOnTop = false;
    std::string charset;
  };
  std::optional<int> pixelSize, spread;
  std::vector<Face> faces;
  std::vector<std::string> fallback;
  std::string defaultFont;
  std::vector<Entry> fonts;
};

// Reads manifest text. Bad JSON, a wrong type or a number out of range throws LoadError naming
// the file, the object ("sdf", "faces/NAME", "fonts/NAME") and the field.
FontManifest ParseFontManifest(const std::string& text, const std::string& file);

}  // namespace engine
