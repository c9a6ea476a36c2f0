// GameSaveState: selection, one-shot flags, stored counters with their flushes and the star rating.
#include <gtest/gtest.h>

#include <climits>

#include "tests/levels/levels_fixture.h"

namespace {

class SaveState : public levels_testing::LevelsTest {
 protected:
  // Asks for the instance on every call and keeps no reference, so it still finds the current one
  // after a test resets the state.
  GameSaveState& save() { return GameSaveState::Instance(); }
};

TEST_F(SaveState, AFreshInstall) {
  // Later tests build on these starting counts: a key granted to a fresh install makes 3.
  EXPECT_EQ(save().GetCurrentHints(), 3);
  EXPECT_EQ(save().GetCurrentKeys(), 2);
  EXPECT_FALSE(save().HasCompletedHintTutorial());
  EXPECT_EQ(save().CurrentGameTheme(), GameTheme::Normal);
  EXPECT_EQ(save().currentLevelPack(), 1);
  EXPECT_EQ(save().currentGameLevel(), 1);
  EXPECT_FALSE(save().GetHintMode());
}

TEST_F(SaveState, TheFirstThemeReadBringsBackTheLastPlayedTheme) {
  store().SetInt("quenza2_lastGameTheme", 4);
  // Written before anything has read the theme, so the first read below replaces it with the
  // stored one.
  save().CurrentGameTheme(GameTheme::Car);
  EXPECT_EQ(save().CurrentGameTheme(), GameTheme::Temple);
  save().CurrentGameTheme(GameTheme::Car);  // later writes hold
  EXPECT_EQ(save().CurrentGameTheme(), GameTheme::Car);
  save().SaveCurrentGameTheme();
  EXPECT_EQ(store().GetInt("quenza2_lastGameTheme"), 2);
  // Saving the theme only puts it in the store; it reaches the file with a later flush.
  EXPECT_FALSE(OnDisk("quenza2_lastGameTheme"));
}

TEST_F(SaveState, AStoredThemeOutsideTheFiveReadsAsTheFirst) {
  // 0 and 6 sit just outside the valid 1 to 5.
  for (int stored : {0, 6, -1, 2147483647}) {
    // Only the first read looks at the stored theme, so without a reset each later pass would get
    // the theme remembered from the pass before.
    GameSaveState::ResetForTests();
    store().SetInt("quenza2_lastGameTheme", stored);
    EXPECT_EQ(save().CurrentGameTheme(), GameTheme::Normal) << stored;
  }
  EXPECT_TRUE(Logged("Stored theme 2147483647 is not a theme; using theme 1"));
}

TEST_F(SaveState, TheLevelEditorsThemeIsNotOverwritten) {
  store().SetInt("quenza2_lastGameTheme", 4);
  // With this flag set the first read skips the stored theme, so the Car written below survives
  // where the test above lost it.
  GlobalSettings::LoadingFromLevelEditor = true;
  save().CurrentGameTheme(GameTheme::Car);
  EXPECT_EQ(save().CurrentGameTheme(), GameTheme::Car);
}

TEST_F(SaveState, ReturnFlagsAndHintModeAreOneShot) {
  save().SetBackToLevelSelect();
  EXPECT_TRUE(save().CheckAndClearReturnToLevelSelect());
  EXPECT_FALSE(save().CheckAndClearReturnToLevelSelect());
  save().SetBackToLevelSelect();
  save().SetBackToLevelPackSelect();
  // Asking for the turntable cancels both requests made before it, so neither check may answer
  // true.
  save().SetBackToTurntable();
  EXPECT_FALSE(save().CheckAndClearReturnToLevelSelect());
  EXPECT_FALSE(save().CheckAndClearReturnToLevelPackSelect());
  save().SetBackToLevelPackSelect();
  EXPECT_TRUE(save().CheckAndClearReturnToLevelPackSelect());
  EXPECT_FALSE(save().CheckAndClearReturnToLevelPackSelect());
  save().SetHintMode();
  // A plain look leaves the mode set; only the check after it clears it.
  EXPECT_TRUE(save().GetHintMode());
  EXPECT_TRUE(save().CheckAndClearHintMode());
  EXPECT_FALSE(save().CheckAndClearHintMode());
}

TEST_F(SaveState, CountersAreReadFromTheStoreAndFlushedAtOnce) {
  save().SetCurrentHints(5);
  EXPECT_EQ(OnDiskInt("quenza2_hints"), 5);
  save().UseHint();
  EXPECT_EQ(OnDiskInt("quenza2_hints"), 4);
  save().SetCurrentKeys(-3);  // stored as given
  EXPECT_EQ(OnDiskInt("quenza2_keys"), -3);
  save().CompleteHintTutorial();
  EXPECT_EQ(OnDiskInt("quenza2_hintlevel_played"), 1);
  EXPECT_TRUE(save().HasCompletedHintTutorial());
  // Changed behind the save state's back: the getter must see the 9, which a cached count would
  // miss.
  store().SetInt("quenza2_keys", 9);  // no copy in memory
  EXPECT_EQ(save().GetCurrentKeys(), 9);
  // Only a stored 1 means the tutorial is done; any other number, such as 2, reads as not done.
  store().SetInt("quenza2_hintlevel_played", 2);
  EXPECT_FALSE(save().HasCompletedHintTutorial());
}

TEST_F(SaveState, CountersAtTheEndsOfTheIntRangeStayThere) {
  save().SetCurrentKeys(INT_MAX);
  // The grant still succeeds and the count stays put: INT_MAX + 1 would be signed overflow, which
  // is undefined.
  EXPECT_TRUE(save().GrantLevelKey(GameTheme::Normal, 1, 5));
  EXPECT_EQ(OnDiskInt("quenza2_keys"), INT_MAX);
  save().SetCurrentHints(INT_MIN);
  save().UseHint();
  EXPECT_EQ(OnDiskInt("quenza2_hints"), INT_MIN);
}

TEST_F(SaveState, LevelKeyClaimsAreStoredWithoutAFlush) {
  save().SetClaimLevelKey(GameTheme::Ice, 2, 17);
  // The key is made of theme, pack and level, with Ice stored as 3.
  EXPECT_EQ(store().GetInt("qz2keyclaimed3_2_17"), 1);
  EXPECT_TRUE(save().CheckHasClaimedLevelKey(GameTheme::Ice, 2, 17));
  EXPECT_FALSE(save().CheckHasClaimedLevelKey(GameTheme::Ice, 2, 18));
  EXPECT_FALSE(OnDisk("qz2keyclaimed3_2_17"));
}

TEST_F(SaveState, AGrantedLevelKeyReachesTheFileWithItsClaimAndOnlyOnce) {
  EXPECT_TRUE(save().GrantLevelKey(GameTheme::Car, 1, 15));
  // What a crash right now would leave: the claim and the new count together.
  EXPECT_EQ(OnDiskInt("qz2keyclaimed2_1_15"), 1);
  EXPECT_EQ(OnDiskInt("quenza2_keys"), 3);
  EXPECT_FALSE(save().GrantLevelKey(GameTheme::Car, 1, 15));
  // The refusal after a restart can only come from the claim in the file, not from memory.
  Restart();
  EXPECT_FALSE(GameSaveState::Instance().GrantLevelKey(GameTheme::Car, 1, 15));
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 3);
}

TEST_F(SaveState, StarRatingAgainstTheLevelsTarget) {
  // With a target of 7, up to 7 moves earn three stars, 8 and 9 two, 10 one, and 0 moves none. The
  // Car rows have no level info and rate as if the target were 0: 1 and 2 moves earn two stars, 3
  // earns one.
  WriteLevel(GameTheme::Normal, 2, 4, "1", "minMoves,7");
  struct Case {
    GameTheme theme;
    int level;
    int moves;
    int stars;
  } cases[] = {
      {GameTheme::Normal, 4, 7, 3}, {GameTheme::Normal, 4, 1, 3}, {GameTheme::Normal, 4, 8, 2},
      {GameTheme::Normal, 4, 9, 2}, {GameTheme::Normal, 4, 10, 1}, {GameTheme::Normal, 4, 0, 0},
      {GameTheme::Car, 4, 1, 2},    {GameTheme::Car, 4, 2, 2},     {GameTheme::Car, 4, 3, 1},  // no level info
  };
  for (const Case& c : cases)
    EXPECT_EQ(save().CalculateStarRating(c.theme, 2, c.level, c.moves), c.stars) << c.moves << " moves";
  EXPECT_TRUE(Logged("CALCULATING IN HERE: targetMoves:7 movesMade:8"));
  // A target at the top of the int range: every move count is within it, nothing overflows.
  WriteLevel(GameTheme::Normal, 2, 5, "1", "minMoves,2147483647");
  EXPECT_EQ(save().CalculateStarRating(GameTheme::Normal, 2, 5, 2147483647), 3);
  WriteLevel(GameTheme::Normal, 2, 6, "1", "minMoves,-2147483648");
  // The gap between these two numbers does not fit in an int, so a plain subtraction would
  // overflow; the rating must still come out as one star.
  EXPECT_EQ(save().CalculateStarRating(GameTheme::Normal, 2, 6, 2147483647), 1);
}

TEST_F(SaveState, SaveGameDataFlushesEverythingPending) {
  // A claim is stored without a flush, which leaves something pending for SaveGameData to write.
  save().SetClaimLevelKey(GameTheme::Normal, 1, 15);
  save().SaveGameData();
  EXPECT_TRUE(Logged("Saving Game Data"));
  EXPECT_TRUE(OnDisk("qz2keyclaimed1_1_15"));
}

TEST_F(SaveState, OneInstancePerProcess) {
  GameSaveState* first = &GameSaveState::Instance();
  first->currentGameLevel(7);
  EXPECT_EQ(&GameSaveState::Instance(), first);
  EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 7);
  Restart();
  // The selected level lives in memory only, so a restart drops the 7 and starts at 1 again.
  EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 1);
}

}  // namespace
