// The real play scene, headless: winning and losing levels, what they store, drags, geometry.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "board/tile.h"
#include "engine/store/data_files.h"
#include "platform/analytics/jsonl/jsonl_analytics_sink.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

// Plays real levels without a display and checks the outcome in the controller, the store, the log
// and the analytics file. A test builds a GameScene over a temporary directory, calls Start with
// theme, pack and level, and where play is needed calls WaitForPlay before sending input. Time
// passes only by stepping frames, 60 to the second, so waits are frame budgets that fail rather
// than hang. Whatever a scene stores stays in its directory: tests of repeated wins open a second
// scene on the same one, while tests looping over independent cases make a fresh directory for
// each.
class SceneGame : public ::testing::Test {
 protected:
  TempDir data;
};

// Normal 1-2: a 4 x 4 relax level solved by sliding (3, 1) down into the empty (3, 2).
TEST_F(SceneGame, RelaxLevelWaitsThenWinsAndStoresItsResult) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  ASSERT_TRUE(g.WaitForPlay());
  EXPECT_EQ(g.state(), GameState::PlayRollBallOnSolved);
  GameController& gc = g.controller();
  ASSERT_EQ(gc.balls.size(), 1u);
  glm::vec3 at = gc.balls[0]->GetPosition();
  // The position is compared exactly afterwards, so even a slight drift of the ball during the
  // wait fails.
  g.Step(300);  // five seconds: nothing rolls before the path is complete
  EXPECT_EQ(g.state(), GameState::PlayRollBallOnSolved);
  EXPECT_EQ(gc.balls[0]->GetPosition(), at);

  g.Drag(3, 1, 3, 2);
  EXPECT_EQ(gc.movesCounter, 1);
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::Finish; }, 600));
  // The numbers ending these keys are those given to Start: theme 1, pack 1, level 2. The
  // current-level key has only theme and pack.
  EXPECT_EQ(g.store().GetInt("qz2stars_1_1_2"), 3);
  EXPECT_EQ(g.store().GetInt("qz2bmoves_1_1_2"), 1);
  EXPECT_EQ(g.store().GetInt("qz2curLevel1_1"), 2);
  g.Step(60);
  EXPECT_TRUE(g.eng().log().Contains("LEVEL COMPLETE: theme 1 pack 1 level 2 moves 1"));
}

// The analytics lines a play writes, in the names the service's reports are built on.
std::vector<nlohmann::json> AnalyticsEvents() {
  std::vector<nlohmann::json> out;
  // A missing file reads as empty text and gives no events, so callers check the size before
  // indexing.
  std::istringstream in(engine::DataFiles::Read(JsonlAnalyticsSink::kFileName).value_or(""));
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    // Lines without an "event" field are dropped, so positions in the result count events, not
    // lines of the file.
    if (j.contains("event")) out.push_back(j);
  }
  return out;
}

// Both plays share one directory, so the second win meets the first one's stored stars and appends
// to the same event file: two events after the first play, three after the second.
TEST_F(SceneGame, AWinWritesItsThemesCompletionEventsAndOnlyTheFirstWinIsAFirstGo) {
  // The values are strings, and whole objects are compared: a number 2 in place of "2", or an
  // extra parameter, would fail.
  const nlohmann::json params = {{"level", "2"}, {"moves", "1"}, {"stars", "3"}};
  for (int play = 0; play < 2; ++play) {
    GameScene g(data.str());
    g.Start(1, 1, 2);
    ASSERT_TRUE(g.WaitForPlay());
    g.Drag(3, 1, 3, 2);
    ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::Finish; }, 600));
    std::vector<std::string> names;
    for (const auto& e : AnalyticsEvents()) names.push_back(e["event"]);
    if (play == 0) {
      EXPECT_EQ(names, (std::vector<std::string>{"levelCompleteClassic_pack1", "levelCompleteFirstGoClassic_pack1"}));
      for (const auto& e : AnalyticsEvents()) EXPECT_EQ(e["parameters"], params) << e;
    } else {
      // The second win earns no new star and is no first go.
      ASSERT_EQ(names.size(), 3u);
      // Indexes 0 and 1 still hold the first play's events, so index 2 is the one this win added.
      EXPECT_EQ(names[2], "levelCompleteClassic_pack1");
      EXPECT_EQ(AnalyticsEvents()[2]["parameters"]["stars"], "0");
    }
  }
}

TEST_F(SceneGame, AHintReplayWritesTheHintUsedEventOfItsTheme) {
  const struct {
    int theme, pack, level;
    const char* event;
  } cases[] = {{1, 1, 5, "hintUsedClassic_pack1"}, {2, 1, 3, "hintUsedCars_pack1"}, {3, 2, 1, "hintUsedIce_pack2"},
               {4, 1, 2, "hintUsedTemple_pack1"}, {5, 1, 4, "hintUsedMulti_pack1"}};
  for (const auto& c : cases) {
    // A fresh directory keeps earlier cases' events out of the file, which the count of exactly
    // one depends on.
    TempDir d;
    GameScene g(d.str());
    // The last argument starts the level as a hint replay. The state and the event are expected as
    // soon as Start returns, with no frames stepped.
    g.Start(c.theme, c.pack, c.level, true);
    ASSERT_EQ(g.state(), GameState::HintPlay) << c.event;
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u) << c.event;
    EXPECT_EQ(events[0]["event"], c.event);
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"level", std::to_string(c.level)}})) << c.event;
  }
}

struct StarCase {
  int wastedPairs;  // a tile moved away and back: two moves each
  int stars;
};

// With 0, 1 and 2 wasted pairs the level is won in 1, 3 and 5 moves, which earn 3, 2 and 1 stars.
TEST_F(SceneGame, StarsFollowTheMovesAgainstTheTarget) {
  for (StarCase c : {StarCase{0, 3}, StarCase{1, 2}, StarCase{2, 1}}) {
    TempDir d;
    GameScene g(d.str());
    g.Start(1, 1, 2);
    ASSERT_TRUE(g.WaitForPlay());
    for (int i = 0; i < c.wastedPairs; ++i) {
      g.Drag(3, 3, 3, 2);  // up into the gap and back down
      // Twelve frames, a fifth of a second, give the tile time to arrive before the next drag
      // picks it up from its new cell.
      g.Step(12);
      g.Drag(3, 2, 3, 3);
      g.Step(12);
    }
    g.Drag(3, 1, 3, 2);
    ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::Finish; }, 600)) << c.wastedPairs;
    EXPECT_EQ(g.controller().movesCounter, 1 + 2 * c.wastedPairs);
    EXPECT_EQ(g.store().GetInt("qz2stars_1_1_2"), c.stars) << c.wastedPairs;
  }
}

// Normal 4-2: a Timer level whose ball runs into a gap when nobody slides a tile.
TEST_F(SceneGame, TimerLevelCountsDownThenCrashesOnce) {
  GameScene g(data.str());
  g.Start(1, 4, 2);
  ASSERT_TRUE(g.WaitForPlay());
  EXPECT_EQ(g.state(), GameState::PlayRollBallCountDown);
  g.Step(60 * 4);
  EXPECT_EQ(g.state(), GameState::PlayRollBallCountDown);  // 8 s countdown
  // Up to twenty more seconds cover the rest of the countdown and the ball's run to the gap.
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::BallCrash; }, 60 * 20));
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 1);
  // Two more seconds in the crashed state would show a death being counted again on later frames.
  g.Step(120);
  EXPECT_EQ(GlobalSettings::NumberOfDeathsOnSameLevel(), 1);
  // HasKey tells a result that was never stored from a stored zero.
  EXPECT_FALSE(g.store().HasKey("qz2stars_1_4_2"));
}

// Normal 1-15 carries a key: replaying its hint wins it and grants the key once.
TEST_F(SceneGame, HintReplayWinsAKeyLevelAndTheKeyIsGrantedOnce) {
  // Kept outside the block so that both wins are measured against the same starting count.
  int keysBefore = 0;
  {
    GameScene g(data.str());
    keysBefore = GameSaveState::Instance().GetCurrentKeys();
    g.Start(1, 1, 15, true);
    EXPECT_EQ(g.state(), GameState::HintPlay);
    ASSERT_TRUE(g.ReplayHints());
    EXPECT_EQ(g.state(), GameState::Finish);
    EXPECT_EQ(g.controller().movesCounter, 6);
    EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), keysBefore + 1);
    EXPECT_FALSE(GameSaveState::Instance().GetHintMode());
  }
  // The first scene has been destroyed by now, and this one opens on the same directory, so the
  // level's earlier win is already stored.
  GameScene again(data.str());
  again.Start(1, 1, 15, true);
  ASSERT_TRUE(again.ReplayHints());
  EXPECT_EQ(again.state(), GameState::Finish);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), keysBefore + 1);
}

struct DragCase {
  const char* what;
  // Fractions are allowed: column -0.9 lies 4.05 units left of the first column's centre, past its
  // edge at 2.25.
  glm::vec2 fromCell;
  // Positive y points up the screen, while row numbers grow downwards.
  glm::vec2 offset;  // world units from the cell centre
  int moves;
};

TEST_F(SceneGame, DragsMoveAtMostOneMovableTileIntoAGap) {
  // Normal 1-2: (3, 1) and (3, 3) border the gap (3, 2); (2, 2) is the start tile.
  const DragCase cases[] = {
      {"down into the gap", {3, 1}, {0, -3}, 1},
      {"shorter than the threshold", {3, 1}, {0, -0.2f}, 0},
      {"away from the gap", {3, 1}, {0, 3}, 0},
      {"start tile never moves", {2, 2}, {3, 0}, 0},
      {"from the gap pulls the tile behind", {3, 2}, {0, 3}, 1},
      {"outside the board", {-0.9f, 1}, {0, 3}, 0},
  };
  for (const auto& c : cases) {
    TempDir d;
    GameScene g(d.str());
    g.Start(1, 1, 2);
    ASSERT_TRUE(g.WaitForPlay());
    GameController& gc = g.controller();
    // Turns a cell into a world point; y is negated because rows grow downwards. Column 3 lies 3 *
    // 4.5 = 13.5 units right of the first column's centre.
    glm::vec3 a = gc.tileMasterStartPos + glm::vec3(c.fromCell.x * gc.tileWidth, -c.fromCell.y * gc.tileHeight, 0);
    engine::InputEvent e;
    // The event is built by hand because the drag is given as a world offset, such as 0.2 units,
    // which a drag from cell to cell cannot express.
    e.kind = engine::InputEvent::Kind::DragWorld;
    e.frame = 1;
    e.from = a;
    e.to = a + glm::vec3(c.offset, 0.0f);
    e.frames = 6;
    engine::InputPlayer p({e});
    // Ten frames outlast the drag, which starts on frame 1 and takes 6. The input is applied
    // before Frame runs, so the game meets it in the frame it is meant for.
    for (long f = 1; f <= 10; ++f) {
      g.eng().input().BeginFrame();
      p.Apply(g.eng(), f);
      g.eng().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(gc.movesCounter, c.moves) << c.what;
  }
}

TEST_F(SceneGame, CellsAndWorldPositionsAgree) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  GameController& gc = g.controller();
  EXPECT_FLOAT_EQ(gc.tileWidth, 4.5f);
  for (int r = 0; r < gc.tileRows; ++r)
    for (int c = 0; c < gc.tileColumns; ++c) {
      // Both calls take the column first, then the row; going to world and back must return the
      // same cell exactly.
      glm::vec2 back = gc.GetTileIndexFromPosition(gc.GetTileWorldPos(c, r));
      EXPECT_EQ(back, glm::vec2(c, r));
      if (Tile* t = gc.TileAt(c, r)) {
        EXPECT_EQ(glm::vec2(t->tileIndexX, t->tileIndexY), glm::vec2(c, r));
      }
    }
  // A point on a border belongs to the cell to the right or below.
  glm::vec3 o = gc.tileMasterStartPos;
  // Half of the 4.5 tile width is 2.25, so that offset is still column 0 and 2.26 is column -1.
  // Points off the board are reported as such, not clamped to the nearest cell.
  EXPECT_EQ(gc.GetTileIndexFromPosition(o + glm::vec3(-2.25f, 0, 0)).x, 0.0f);
  EXPECT_EQ(gc.GetTileIndexFromPosition(o + glm::vec3(-2.26f, 0, 0)).x, -1.0f);
  EXPECT_EQ(gc.GetTileIndexFromPosition(o + glm::vec3(0, 2.25f, 0)).y, 0.0f);
  EXPECT_EQ(gc.GetTileIndexFromPosition(o + glm::vec3(0, 2.26f, 0)).y, -1.0f);
}

// Temple 1-1 has a portal pair; partners point at each other.
TEST_F(SceneGame, PortalsArePairedInReadingOrder) {
  GameScene g(data.str());
  g.Start(4, 1, 1);
  GameController& gc = g.controller();
  std::vector<Tile*> portals;
  // Rows are the outer loop, so the portals are collected left to right, then top to bottom.
  for (int r = 0; r < gc.tileRows; ++r)
    for (int c = 0; c < gc.tileColumns; ++c)
      if (Tile* t = gc.TileAt(c, r); t && rules::IsPortal(t->Type())) portals.push_back(t);
  // Stops the test before the indexing below if the pair is not there.
  ASSERT_EQ(portals.size(), 2u);
  EXPECT_EQ(portals[0]->connectedTile.get(), portals[1]);
  EXPECT_EQ(portals[1]->connectedTile.get(), portals[0]);
}

TEST_F(SceneGame, BackKeyPausesOnlyAfterTheIntroAndResumes) {
  GameScene g(data.str());
  g.Start(1, 1, 2);
  g.Step(2);
  g.PressBack();
  EXPECT_EQ(g.state(), GameState::Initialized);  // ignored while the camera flies in
  ASSERT_TRUE(g.WaitForPlay());
  g.Step(20);
  g.PressBack();
  EXPECT_EQ(g.state(), GameState::Paused);
  g.Step(20);
  g.PressBack();  // the pause card owns the back key now: resume
  // Pausing is expected at once after the key, but resuming is given up to a second.
  ASSERT_TRUE(g.StepUntil([&] { return g.state() == GameState::PlayRollBallOnSolved; }, 60));
}

TEST_F(SceneGame, ALevelWithoutAGridGoesBackToTheMenu) {
  GameScene g(data.str());
  g.Start(1, 1, 99);
  // The message is expected by the time Start returns; the change of scene is given three more
  // frames.
  EXPECT_TRUE(g.eng().log().Contains("has no grid; returning to the menu"));
  g.Step(3);
  EXPECT_EQ(g.eng().activeSceneName(), "SceneMenu");
}

}  // namespace
