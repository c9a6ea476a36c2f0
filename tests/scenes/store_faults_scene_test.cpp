// The real play scene when the disk says no: a won level whose save fails is said on screen in
// the frame it is booked, and stored once the disk takes writes again.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

std::string Banner(GameScene& g) {
  engine::GameObject* text = g.Find("EngineNotice/Text");
  return text && text->GetComponent<engine::SdfText>() ? text->GetComponent<engine::SdfText>()->text : "";
}

TEST(SceneGameStoreFaults, AWinThatCannotBeSavedIsSaidAtOnceAndSavedLater) {
  for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(code);
    TempDir data;
    testing_support::FaultyDisk disk;
    GameScene g(data.str());
    g.Start(1, 1, 2);
    ASSERT_TRUE(g.WaitForPlay());
    EXPECT_EQ(Banner(g), "");
    disk.Fail(1 << 30, code);
    g.Drag(3, 1, 3, 2);
    // The frame that books the win shows the banner: before the result card opens.
    ASSERT_TRUE(g.StepUntil([&] { return g.store().HasKey("qz2stars_1_1_2"); }, 600));
    g.Frame();
    EXPECT_EQ(Banner(g), "Progress cannot be saved");
    ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::Finish; }, 600));
    g.Step(120);
    EXPECT_EQ(Banner(g), "Progress cannot be saved");
    EXPECT_EQ(g.store().GetInt("qz2stars_1_1_2"), 3);  // still in memory
    disk.Fail(0);
    g.Step(60 * 10);
    EXPECT_EQ(Banner(g), "");
    EXPECT_FALSE(g.store().dirty());
    engine::Prefs stored((data.path() / "prefs.sqlite3").string());
    EXPECT_EQ(stored.GetInt("qz2stars_1_1_2"), 3);
    EXPECT_EQ(stored.GetInt("qz2curLevel1_1"), 2);
  }
}

}  // namespace
