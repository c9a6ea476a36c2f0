// Writing the art files. Each theme's tile folder is cleared first, so a code a theme no longer
// uses loses its template.
#include "tools/artgen/generate.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "board/register_tiles.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/templates.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

// Writes the generated art into the assets folder: tile templates for each theme, then the shared
// index, templates and materials, the background pictures and a preview scene. WriteAll gathers
// themes and tile classes first and passes JSON files through WriteJson, which creates folders as
// needed and adds to the shared count. A failure throws, and files already written or removed stay
// that way.
void WriteJson(const fs::path& path, const Json& j, int& count) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << j.dump(1) << '\n';
  ++count;
}

}  // namespace

int WriteAll(const std::string& assetsDir) {
  const fs::path root(assetsDir);
  std::vector<Theme> themes = Themes(assetsDir);
  engine::ComponentRegistry registry;
  // Must come before CodeClasses, which takes its tile classes from this registry.
  RegisterTileComponents(registry);
  std::vector<CodeClass> classes = CodeClasses(registry);
  int count = 0;
  for (const Theme& t : themes) {
    fs::path dir = root / "templates" / "tiles" / t.name;
    // A missing folder would make the iterator throw. Only .json files directly in the folder are
    // removed; others stay.
    if (fs::exists(dir))
      for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".json") fs::remove(f.path());
    for (TileType code : t.codes) {
      const CodeClass* c = nullptr;
      // The search does not stop at a match, so if two classes had the same code the last one
      // would be used.
      for (const CodeClass& k : classes)
        if (k.code == code) c = &k;
      if (!c) throw std::runtime_error("no tile class answers code " + std::to_string(static_cast<int>(code)));
      WriteJson(dir / (std::to_string(static_cast<int>(code)) + ".json"), TileTemplate(t, *c), count);
    }
  }
  WriteJson(root / "art" / "tiles.json", TileIndex(themes), count);
  for (const NamedTemplate& n : PieceTemplates()) WriteJson(root / "templates" / (n.name + ".json"), n.json, count);
  for (const NamedTemplate& n : SceneTemplates()) WriteJson(root / "templates" / (n.name + ".json"), n.json, count);
  for (const NamedTemplate& n : Materials(themes)) WriteJson(root / "materials" / (n.name + ".json"), n.json, count);
  for (const Theme& t : themes) {
    if (t.number == 3) continue;  // Ice shows theme 2's picture
    fs::path png = root / "Themes" / std::to_string(t.number) / "GameBackground.png";
    fs::create_directories(png.parent_path());
    // Pictures do not go through WriteJson, so their failure check and count are done here.
    if (!WritePng(Background(t), png.string())) throw std::runtime_error("cannot write " + png.string());
    ++count;
  }
  WriteJson(root / "scenes" / "ArtPreview.json", PreviewScene(themes), count);
  // The number of files written, JSON and pictures together; removed files are not counted.
  return count;
}

}  // namespace artgen
