// Resource lookup: text only when a text file is there, folder listings, safe paths.
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "tests/support/engine_fixture.h"

namespace {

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
  dir.Write("secret.txt", "s");
  engine::Resources r((dir.path() / "inside").string());
  EXPECT_EQ(r.LoadText("a"), "a");
  EXPECT_FALSE(r.LoadText("../secret"));
  EXPECT_FALSE(r.LoadText((dir.path() / "secret").string()));
  EXPECT_TRUE(r.List("..").empty());
}

}  // namespace
