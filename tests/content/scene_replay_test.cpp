// Every shipped level, played the way the hint button plays it: the real play scene in hint mode,
// each shown move dragged; the level must be won in exactly its target move count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_manager.h"
#include "tests/support/game_scene.h"

namespace {

// Runs the packs listed at the bottom as one parameterised test, with a readable name for each
// pack. Within a pack the levels are walked upward from 1, and each one gets a new play scene that
// is started with hints on and then replays them. Failures are gathered as text and reported after
// the walk, so one bad level does not hide the others in its pack.
struct Pack {
  int theme, pack;
};

std::string PackName(const ::testing::TestParamInfo<Pack>& p) {
  return "Theme" + std::to_string(p.param.theme) + "Pack" + std::to_string(p.param.pack);
}

class ShippedHints : public ::testing::TestWithParam<Pack> {};

TEST_P(ShippedHints, EveryLevelIsWonInItsTarget) {
  const Pack p = GetParam();
  testing_support::TempDir data;
  std::vector<std::string> failures;
  int levels = 0;
  // The loop has no upper bound: it ends at the first level number without an info text, so a gap
  // in the numbering would cut the pack short.
  for (int level = 1;; ++level) {
    testing_support::GameScene g(data.str());
    if (!engine::Engine::Get().resources().HasText(LevelManager::LevelInfoPath(static_cast<GameTheme>(p.theme), p.pack, level)))
      break;
    // Counted before the level is played, so a level that fails its replay still counts towards
    // the total.
    ++levels;
    int target = LevelManager::GetLevelInfo(static_cast<GameTheme>(p.theme), p.pack, level).MinMoves;
    g.Start(p.theme, p.pack, level, true);
    std::string name = std::to_string(p.theme) + "/" + std::to_string(p.pack) + "/" + std::to_string(level);
    if (g.state() != GameState::HintPlay) {
      failures.push_back(name + ": did not start in hint replay");
      continue;
    }
    bool ended = g.ReplayHints();
    GameController& gc = g.controller();
    if (!ended)
      failures.push_back(name + ": a shown move was refused or the replay never ended (step " +
                         std::to_string(gc.currentLevelHint + 1) + " of " + std::to_string(gc.levelHints.size()) + ")");
    else if (g.state() != GameState::Finish)
      failures.push_back(name + ": the replay crashed a ball");
    else if (gc.movesCounter != target)
      failures.push_back(name + ": won in " + std::to_string(gc.movesCounter) + " moves, target " + std::to_string(target));
  }
  // Catches the walk ending early or at once, which would otherwise pass with no failures.
  EXPECT_EQ(levels, 40);
  for (const auto& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(AllPacks, ShippedHints,
                         ::testing::Values(Pack{1, 1}, Pack{1, 2}, Pack{1, 3}, Pack{1, 4}, Pack{1, 5}, Pack{1, 6},
                                           Pack{2, 1}, Pack{2, 2}, Pack{2, 3}, Pack{2, 4}, Pack{3, 1}, Pack{3, 2},
                                           Pack{3, 3}, Pack{3, 4}, Pack{4, 1}, Pack{4, 2}, Pack{4, 3}, Pack{4, 4},
                                           Pack{5, 1}, Pack{5, 2}, Pack{5, 3}, Pack{5, 4}),
                         PackName);

}  // namespace
