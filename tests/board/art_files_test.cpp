// The art files in assets/ are what artgen writes now: regenerate and commit after changing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/engine_fixture.h"
#include "tools/artgen/generate.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Relative paths of the files below dir that artgen owns.
std::set<std::string> Owned(const fs::path& root) {
  std::set<std::string> out;
  for (const char* sub : {"templates/tiles", "templates/balls", "templates/cars", "templates/scene", "materials/Themes",
                          "Themes"}) {
    fs::path d = root / sub;
    if (!fs::exists(d)) continue;
    for (const auto& f : fs::recursive_directory_iterator(d))
      if (f.is_regular_file()) {
        std::string rel = fs::relative(f.path(), root).generic_string();
        // The packs' pictures and atlases under Themes/ are not artgen's.
        if (rel.rfind("Themes/", 0) == 0 && f.path().filename() != "GameBackground.png") continue;
        out.insert(rel);
      }
  }
  for (const char* file : {"scenes/ArtPreview.json", "art/tiles.json"})
    if (fs::exists(root / file)) out.insert(file);
  return out;
}

TEST(ArtFiles, TheCommittedArtIsWhatTheGeneratorWrites) {
  testing_support::TempDir out;
  fs::path repo = testing_support::RepoAssets();
  // The levels decide which codes each theme covers; give the generator the same.
  if (fs::exists(repo / "levels/theme_codes.json")) {
    fs::create_directories(out.path() / "levels");
    fs::copy_file(repo / "levels/theme_codes.json", out.path() / "levels/theme_codes.json");
  }
  int written = artgen::WriteAll(out.str());
  std::set<std::string> made = Owned(out.path()), committed = Owned(repo);
  EXPECT_EQ(static_cast<std::size_t>(written), made.size());
  EXPECT_EQ(made, committed);
  for (const std::string& rel : made)
    EXPECT_TRUE(Read(out.path() / rel) == Read(repo / rel)) << rel << " differs: run `cmake --build BUILD --target art`";
}

}  // namespace
