// The engine's file writes: whole files and sets of files replaced all or nothing, the paths it
// accepts, a journal left by a kill finished on the next read, and reads capped by size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <algorithm>

#include "engine/store/data_files.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFiles::FileText;
using engine::DataFiles::ReadUnder;
using engine::DataFiles::WriteAll;
using testing_support::TempDir;

// Reads the bytes straight from disk instead of through ReadUnder, so a check does not depend on
// the reader under test. A missing file also gives an empty string, so a comparison with "" needs
// Listing beside it to show that the file exists.
std::string Text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Everything under the folder, so nothing left behind goes unseen.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(e.path(), root).string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared with
  // a literal list. Folders are listed too: one file l/5 gives "l" and "l/5".
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFilesPaths, OnlyPlainRelativePathsAreWritten) {
  struct Case {
    const char* path;
    bool valid;
  };
  for (Case c : {Case{"a", true}, Case{"levels/1/1/5info", true}, Case{"", false}, Case{"/etc/passwd", false},
                 Case{"../x", false}, Case{"a/../../x", false}, Case{"a//b", false}, Case{"a/", false},
                 Case{".hidden", false}, Case{"a/.b", false}, Case{"a\\b", false}, Case{"a\nb", false}}) {
    EXPECT_EQ(engine::DataFiles::ValidPath(c.path), c.valid) << c.path;
    // A fresh folder for each path, so the listing below shows only what this one write did.
    TempDir d;
    EXPECT_EQ(static_cast<bool>(WriteAll(d.str(), {{c.path, "x"}})), c.valid) << c.path;
    // A refused path must not leave even a folder behind: "a/../../x" may not create "a" before it
    // is turned down.
    if (!c.valid) {
      EXPECT_TRUE(Listing(d.path()).empty()) << c.path;
    }
  }
}

TEST(DataFilesWrite, ASetLandsWholeAndLeavesNothingBeside) {
  TempDir d;
  ASSERT_TRUE(WriteAll(d.str(), {{"l/1/5", "old grid"}, {"l/1/5info", "old info"}, {"l/1/5hint", "old hint"}}));
  // An empty text writes an empty file and does not delete the old one, which is why l/1/5hint is
  // still in the listing below.
  ASSERT_TRUE(WriteAll(d.str(), {{"l/1/5", "new grid"}, {"l/1/5info", "new info"}, {"l/1/5hint", ""}}));
  EXPECT_EQ(Text(d.path() / "l/1/5"), "new grid");
  EXPECT_EQ(Text(d.path() / "l/1/5info"), "new info");
  EXPECT_EQ(Text(d.path() / "l/1/5hint"), "");
  EXPECT_EQ(Listing(d.path()), (std::vector<std::string>{"l", "l/1", "l/1/5", "l/1/5hint", "l/1/5info"}));
}

TEST(DataFilesWrite, AFailureLeavesEveryOldFileAndNamesTheRealReason) {
  struct Case {
    const char* what;
    // Puts the obstacle in place after the old files are written, so that the second write is the
    // one that meets it.
    std::function<void(const TempDir&)> block;
    const char* reason;
  };
  // The obstacles hit different members of the same four-file set. The hint comes third, so its
  // failure shows that the grid and info before it were not already replaced.
  const std::vector<Case> cases{
      {"the last target is a folder", [](const TempDir& d) { fs::create_directories(d.path() / "l/1/5hint/x"); },
       "Is a directory"},
      {"a folder is a file", [](const TempDir& d) { d.Write("m", "in the way"); }, "Not a directory"},
      {"the folder is read-only",
       [](const TempDir& d) { fs::permissions(d.path() / "l/1", fs::perms::owner_read | fs::perms::owner_exec); },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    TempDir d;
    ASSERT_TRUE(WriteAll(d.str(), {{"l/1/5", "old grid"}, {"l/1/5info", "old info"}}));
    c.block(d);
    // Taken after the obstacle is in place, so the obstacle belongs to the expected listing and
    // only leftovers of the failed write would differ.
    const auto before = Listing(d.path());
    auto written = WriteAll(d.str(), {{"l/1/5", "new grid"}, {"l/1/5info", "new info"}, {"l/1/5hint", "h"},
                                      {"m/x", "more"}});
    // Restored before any check can leave the loop, because files inside a read-only folder could
    // not be removed afterwards.
    fs::permissions(d.path() / "l/1", fs::perms::owner_all);
    if (geteuid() == 0 && std::string(c.reason) == "Permission denied") continue;  // root writes anyway
    ASSERT_FALSE(written) << c.what;
    EXPECT_NE(written.error.find(c.reason), std::string::npos) << c.what << ": " << written.error;
    // "Success" is the text for error number zero; finding it would mean the real error was lost
    // before the message was built.
    EXPECT_EQ(written.error.find("Success"), std::string::npos) << written.error;
    EXPECT_EQ(Text(d.path() / "l/1/5"), "old grid") << c.what;
    EXPECT_EQ(Text(d.path() / "l/1/5info"), "old info") << c.what;
    EXPECT_EQ(Listing(d.path()), before) << c.what;
  }
}

TEST(DataFilesWrite, AJournalLeftByAKillIsFinishedBeforeAnyRead) {
  TempDir d;
  ASSERT_TRUE(WriteAll(d.str(), {{"l/5", "old grid"}, {"l/5info", "old info"}}));
  // Killed after the commit, with the grid renamed and the info not yet.
  d.Write("l/5", "new grid");
  // The temporary sits beside its target, with a leading dot and ".new": l/5info becomes
  // l/.5info.new. The grid has none here, so recovery must take a listed file without a temporary
  // as already renamed.
  d.Write("l/.5info.new", "new info");
  d.Write(".replace-journal", "l/5\nl/5info\n");
  EXPECT_EQ(ReadUnder(d.str(), "l/5info", 100).text, "new info");
  EXPECT_EQ(ReadUnder(d.str(), "l/5", 100).text, "new grid");
  EXPECT_EQ(Listing(d.path()), (std::vector<std::string>{"l", "l/5", "l/5info"}));
  // Killed before the commit: the temporaries are not the level, and the next write replaces them.
  d.Write("l/.5.new", "half");
  // Without a journal the temporary counts for nothing, and the read still gives the last
  // committed text.
  EXPECT_EQ(ReadUnder(d.str(), "l/5", 100).text, "new grid");
  ASSERT_TRUE(WriteAll(d.str(), {{"l/5", "third"}, {"l/5info", "third info"}}));
  EXPECT_EQ(Listing(d.path()), (std::vector<std::string>{"l", "l/5", "l/5info"}));
}

TEST(DataFilesRead, AFileLargerThanTheCapIsRefusedByItsSize) {
  TempDir d;
  d.Write("small", "12345");
  {
    // A sparse file: huge by its size, nothing on disk.
    std::ofstream big(d.path() / "big", std::ios::binary);
    // Seeking to one byte short of 6 GiB and writing one byte gives a size of 6442450944. That
    // does not fit in 32 bits, where it would wrap to 2147483648, so the number in the message
    // also checks the width of the size.
    big.seekp((std::streamoff{6} << 30) - 1);
    big.put('\0');
  }
  // The cap is inclusive: five bytes pass a cap of 5 and are refused by a cap of 4.
  EXPECT_EQ(ReadUnder(d.str(), "small", 5).text, "12345");
  auto refused = ReadUnder(d.str(), "small", 4);
  EXPECT_FALSE(refused.text);
  EXPECT_NE(refused.error.find("5 bytes"), std::string::npos) << refused.error;
  auto huge = ReadUnder(d.str(), "big", 1 << 20);
  EXPECT_FALSE(huge.text);
  EXPECT_NE(huge.error.find("6442450944 bytes"), std::string::npos) << huge.error;
  // Absent is not a problem; a folder in its place is.
  auto absent = ReadUnder(d.str(), "none", 10);
  EXPECT_FALSE(absent.text);
  // Both cases come back without text, so the error is what tells an absent file from one that
  // could not be read.
  EXPECT_TRUE(absent.error.empty());
  fs::create_directories(d.path() / "dir");
  EXPECT_FALSE(ReadUnder(d.str(), "dir", 10).error.empty());
}

}  // namespace
