// Resource lookup: text only when a text file is there, folder listings, safe paths, size caps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/resources/text_file.h"
#include "tests/support/engine_fixture.h"

namespace {

// The same rules in one folder: a name is found without an extension or with .txt, and a listing
// drops extensions, leaves out folders and comes sorted. "pic" is therefore listed although it
// cannot be read as text.
TEST(Resources, TextLookupAndListing) {
  testing_support::TempDir dir;
  dir.Write("levels/1/1/1", "1,2|3,4");
  dir.Write("levels/1/1/1info", "minMoves,3");
  dir.Write("levels/1/1/2info.txt", "minMoves,4");
  dir.Write("levels/1/1/pic.png", "not text");
  std::filesystem::create_directories(dir.path() / "levels/1/1/sub");
  engine::Resources r(dir.str());
  EXPECT_EQ(r.LoadText("levels/1/1/1"), "1,2|3,4");
  EXPECT_EQ(r.LoadText("levels/1/1/2info"), "minMoves,4");
  EXPECT_FALSE(r.LoadText("levels/1/1/pic"));  // an image is not a text resource
  EXPECT_FALSE(r.LoadText("levels/1/1/sub"));  // nor is a folder
  EXPECT_FALSE(r.LoadText("levels/1/1/9"));
  EXPECT_EQ(r.List("levels/1/1"), (std::vector<std::string>{"1", "1info", "2info", "pic"}));
  EXPECT_TRUE(r.List("levels/9").empty());
}

TEST(Resources, PathsCannotLeaveTheAssetsFolder) {
  testing_support::TempDir dir;
  dir.Write("inside/a.txt", "a");
  // Lies just outside the root, so a plain join of root and "../secret" would reach it.
  dir.Write("secret.txt", "s");
  engine::Resources r((dir.path() / "inside").string());
  EXPECT_EQ(r.LoadText("a"), "a");
  EXPECT_FALSE(r.LoadText("../secret"));
  // Joining an absolute path with std::filesystem drops the root altogether, so this form has to
  // be refused as well as "..".
  EXPECT_FALSE(r.LoadText((dir.path() / "secret").string()));
  EXPECT_TRUE(r.List("..").empty());
}

// A file larger than the cap, without writing its bytes: a hole reads as zeros.
void WriteSparse(const std::filesystem::path& p, std::uintmax_t size) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).put('x');
  // Growing the file leaves the added part unwritten; only the first byte was.
  std::filesystem::resize_file(p, size);
}

TEST(TextFiles, AFileBeyondTheCapIsRefusedWithoutReadingItAll) {
  testing_support::TempDir dir;
  struct Case {
    std::string path;
    std::size_t cap;
    bool read;
  } cases[] = {
      {"small", 4, true},        // 4 bytes at a cap of 4: whole
      {"small", 3, false},       // one byte over
      {"empty", 0, true},
      {"/dev/zero", engine::kMaxTextFileBytes, false},  // endless: stops at the cap
      {"missing", engine::kMaxTextFileBytes, false},
  };
  dir.Write("small", "abcd");
  dir.Write("empty", "");
  for (const Case& c : cases) {
    // A leading slash marks a path used as it stands, here a device; the others lie in the test's
    // folder.
    const std::filesystem::path p = c.path[0] == '/' ? std::filesystem::path(c.path) : dir.path() / c.path;
    const engine::TextFile f = engine::ReadTextFile(p, c.cap);
    EXPECT_EQ(f.text.has_value(), c.read) << c.path << " cap " << c.cap;
    // Exactly one of text and problem is filled: a refusal always has a reason, a success has
    // none.
    EXPECT_EQ(f.problem.empty(), c.read) << c.path << ": " << f.problem;
  }
  EXPECT_EQ(engine::ReadTextFile(dir.path() / "small", 4).text, "abcd");
  EXPECT_NE(engine::ReadTextFile("/dev/zero").problem.find("larger than 16 MB"), std::string::npos);
}

// The cap itself is allowed: one byte more reads as absent, exactly the cap comes back whole.
TEST(TextFiles, ResourcesAboveTheCapReadAsAbsent) {
  testing_support::TempDir dir;
  WriteSparse(dir.path() / "levels/1/1/1", engine::kMaxTextFileBytes + 1);
  WriteSparse(dir.path() / "levels/1/1/2", engine::kMaxTextFileBytes);
  engine::Resources r(dir.str());
  EXPECT_FALSE(r.LoadText("levels/1/1/1"));
  // A missing text counts as size 0, so a failure shows up as a wrong number.
  EXPECT_EQ(r.LoadText("levels/1/1/2").value_or("").size(), engine::kMaxTextFileBytes);
}

}  // namespace
