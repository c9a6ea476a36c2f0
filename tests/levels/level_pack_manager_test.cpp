// LevelPackManager: the catalogue, locks, level lookups, completion and the booking of won levels.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/pack_catalogue.h"
#include "tests/levels/levels_fixture.h"

namespace {

// Builds small packs from written level resources and plays wins through the pack manager. The
// manager counts levels when it builds the catalogue, so a test must call WritePack before its
// first packs() call, or reset the manager in between. Progress is kept in the store under keys
// made of theme, pack and level numbers, which the tests check directly.
class Catalogue : public levels_testing::LevelsTest {
 protected:
  LevelPackManager& packs() { return LevelPackManager::Instance(); }
  // A pack of `count` levels, each with target `target`.
  void WritePack(GameTheme theme, int pack, int count, int target = 5) {
    // Levels are numbered from 1 without gaps, so the pack's level count equals count.
    for (int level = 1; level <= count; ++level)
      WriteLevel(theme, pack, level, "1,1", "minMoves," + std::to_string(target), "move:0,0,1,0");
  }
  // Wins a level the way the play scene does: selection first, then the booking.
  void Win(GameTheme theme, int pack, int level, int moves) {
    // Both steps use the same theme, pack and level, so the saved selection matches the level
    // being booked.
    GameSaveState& save = GameSaveState::Instance();
    save.CurrentGameTheme(theme);
    save.currentLevelPack(pack);
    save.currentGameLevel(level);
    packs().UpdateLevelComplete(theme, pack, level, moves);
  }
};

// The 22 packs are 6 for Normal and 4 for each of the other four themes; None has no packs. The
// rows then check a sample of entries in full, where keyLevels lists the levels that carry a key.
TEST_F(Catalogue, HoldsTheTwentyTwoPacksAsTabled) {
  EXPECT_EQ(PackCatalogue().size(), 22u);
  EXPECT_EQ(packs().GetNumberOfPacks(GameTheme::Normal), 6);
  for (GameTheme t : {GameTheme::Car, GameTheme::Ice, GameTheme::Temple, GameTheme::Multi})
    EXPECT_EQ(packs().GetNumberOfPacks(t), 4);
  EXPECT_EQ(packs().GetNumberOfPacks(GameTheme::None), 0);

  struct Row {
    GameTheme theme;
    int pack;
    const char* title;
    const char* description;
    int keys;
    std::vector<int> keyLevels;
  } rows[] = {
      {GameTheme::Normal, 1, "ORIGIN", "RELAX", 0, {15, 21, 32, 38}},
      {GameTheme::Normal, 6, "MODIFY", "CHANGE TRACKS", 24, {4, 6, 12, 15, 23, 27, 32, 33, 37}},
      {GameTheme::Car, 1, "COMMUTE", "DON'T CRASH", 9, {2, 4, 15, 18, 20, 26, 36}},
      {GameTheme::Ice, 4, "AVALANCHE", "BIG FREEZE", 25, {4, 6, 12, 14, 20, 23, 25, 32, 37}},
      {GameTheme::Temple, 2, "OSIRIS", "MECHANICAL MACHINATIONS", 12, {4, 8, 12, 18, 22, 27, 32, 36, 40}},
      {GameTheme::Multi, 1, "GUMBALLS", "GUIDE ALL THE BALLS", 9, {4, 9, 11, 15, 19, 22, 26, 30, 35, 38}},
      {GameTheme::Multi, 4, "SUGAR RUSH", "TRIPLE THREAT", 21, {5, 11, 17, 24, 26, 32, 34, 37, 40}},
  };
  for (const Row& r : rows) {
    LevelPack* p = packs().GetLevelPack(r.theme, r.pack);
    ASSERT_NE(p, nullptr) << r.title;
    EXPECT_EQ(p->PackNumber, r.pack);
    EXPECT_EQ(p->GameTheme, r.theme);
    EXPECT_EQ(p->PackTitle, r.title);
    EXPECT_EQ(p->PackDescription, r.description);
    EXPECT_EQ(p->KeysToUnlock, r.keys);
    EXPECT_EQ(p->PackKeys, r.keyLevels);
  }
}

TEST_F(Catalogue, CountsEachPacksLevelsFromItsResources) {
  WritePack(GameTheme::Normal, 1, 3);
  WritePack(GameTheme::Car, 4, 40);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 1)->MaxLevels(), 3);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Car, 4)->MaxLevels(), 40);
  // A pack without level resources still exists in the catalogue, with 0 levels.
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 2)->MaxLevels(), 0);
  Level* l = packs().GetLevel(GameTheme::Car, 4, 40);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->LevelNumber, 40);
  EXPECT_EQ(l->PackNumber, 4);
  EXPECT_EQ(l->GameTheme, GameTheme::Car);
  // Counts the stars that can be earned, 40 x 3 = 120, although no level has been won.
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Car, 4)->TotalStars(), 120);
}

// Pack and level numbers start at 1, so 0 and one past the end are both refused. The limit belongs
// to the theme: pack 5 is null for Car, which has four packs.
TEST_F(Catalogue, LookupsOutsideTheCatalogueGiveNull) {
  WritePack(GameTheme::Normal, 1, 3);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 0), nullptr);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 7), nullptr);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Car, 5), nullptr);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::None, 1), nullptr);
  EXPECT_EQ(packs().GetLevel(GameTheme::Normal, 1, 0), nullptr);
  EXPECT_EQ(packs().GetLevel(GameTheme::Normal, 1, 4), nullptr);
  EXPECT_EQ(packs().GetLevel(GameTheme::Normal, 7, 1), nullptr);
  // The control case: the last level is found, so the nulls above come from the bounds and not
  // from an empty pack.
  EXPECT_NE(packs().GetLevel(GameTheme::Normal, 1, 3), nullptr);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 1)->GetLevel(-1), nullptr);
}

TEST_F(Catalogue, AFreshInstallHasOnlyTheFirstPackOpen) {
  EXPECT_FALSE(packs().GetLevelPack(GameTheme::Normal, 1)->IsLocked());
  // In the store, 0 means open and 1 means locked. This check must follow the first packs() call,
  // because building the catalogue writes the key. A pack with no key reads as locked, as the next
  // line shows.
  EXPECT_EQ(store().GetInt("qz2lplcked1_1", -1), 0);  // written by the build, not flushed
  EXPECT_FALSE(OnDisk("qz2lplcked1_1"));
  EXPECT_TRUE(packs().GetLevelPack(GameTheme::Normal, 2)->IsLocked());
  EXPECT_TRUE(packs().AllPacksLocked(GameTheme::Car));
  EXPECT_FALSE(packs().AllPacksLocked(GameTheme::Normal));
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Ice, 3)->CurrentLevel(), 1);
}

// The stored 1 says locked, and the build replaces it, so a saved state cannot leave the first
// pack closed.
TEST_F(Catalogue, TheFirstPackIsOpenedAgainAtEveryBuild) {
  store().SetInt("qz2lplcked1_1", 1);
  EXPECT_FALSE(packs().GetLevelPack(GameTheme::Normal, 1)->IsLocked());
}

// The result is true only when the call changes something. Opening an open pack, or one that does
// not exist, returns false.
TEST_F(Catalogue, UnlockingOpensALockedPackOnce) {
  EXPECT_TRUE(packs().UnlockPack(GameTheme::Car, 2));
  EXPECT_EQ(store().GetInt("qz2lplcked2_2", -1), 0);
  EXPECT_FALSE(OnDisk("qz2lplcked2_2"));
  EXPECT_FALSE(packs().AllPacksLocked(GameTheme::Car));
  EXPECT_FALSE(packs().UnlockPack(GameTheme::Car, 2));
  EXPECT_FALSE(packs().UnlockPack(GameTheme::Normal, 1));
  store().SetInt("qz2lplcked2_3", 2);  // only a stored 1 reads locked
  EXPECT_FALSE(packs().UnlockPack(GameTheme::Car, 3));
  // The pack after a theme's last one is not a pack: nothing is stored.
  EXPECT_FALSE(packs().UnlockPack(GameTheme::Normal, 7));
  EXPECT_FALSE(store().HasKey("qz2lplcked1_7"));
}

// Level 15 is in this pack's key list and 16 is not. Once claimed, the key is no longer offered,
// though the list itself stays as tabled.
TEST_F(Catalogue, LevelKeysAreOfferedUntilClaimed) {
  LevelPack* p = packs().GetLevelPack(GameTheme::Normal, 1);
  EXPECT_TRUE(p->CheckLevelHasKey(15));
  EXPECT_FALSE(p->CheckLevelHasKey(16));
  GameSaveState::Instance().SetClaimLevelKey(GameTheme::Normal, 1, 15);
  EXPECT_FALSE(p->CheckLevelHasKey(15));
}

TEST_F(Catalogue, WinningTheCurrentLevelOpensTheNextAndReportsTheFirstFinishOnce) {
  WritePack(GameTheme::Normal, 1, 10);
  Win(GameTheme::Normal, 1, 1, 5);
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 1)->CurrentLevel(), 2);
  // The digits are theme 1, pack 1 and level 1. This marker keeps the first-finish event from
  // being sent again.
  EXPECT_EQ(store().GetInt("analytslffin111"), 1);
  EXPECT_EQ(CountLogged("Logging EVENTlevelCompleteClassic_pack1"), 1);
  EXPECT_EQ(CountLogged("Logging EVENTlevelCompleteFirstGoClassic_pack1"), 1);
  Win(GameTheme::Normal, 1, 1, 5);
  // Level 1 is now below the current level 2, so winning it again opens nothing.
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Normal, 1)->CurrentLevel(), 2);
  EXPECT_EQ(CountLogged("Logging EVENTlevelCompleteClassic_pack1"), 2);
  EXPECT_EQ(CountLogged("Logging EVENTlevelCompleteFirstGoClassic_pack1"), 1);
}

// The current level moves from 3 to 4, not to 6: a win further on opens one level and does not
// skip to the one after it.
TEST_F(Catalogue, WinningALevelPastTheCurrentOneOpensOneMore) {
  WritePack(GameTheme::Ice, 2, 10);
  packs().GetLevelPack(GameTheme::Ice, 2)->CurrentLevel(3);
  Win(GameTheme::Ice, 2, 5, 5);
  EXPECT_EQ(store().GetInt("qz2curLevel3_2"), 4);
}

TEST_F(Catalogue, StarsAreKeptWhenBeatenAndReportedOnlyWhenNew) {
  WritePack(GameTheme::Normal, 1, 3, 7);
  Level* l = packs().GetLevel(GameTheme::Normal, 1, 2);
  // Two stars are stored first, so a win on the target of 7 moves is an improvement to 3.
  l->Stars(2);
  Win(GameTheme::Normal, 1, 2, 7);
  EXPECT_EQ(l->Stars(), 3);
  EXPECT_TRUE(Logged("levelCompleteClassic_pack1 {level: 2, moves: 7, stars: 3}"));
  // The setter accepts a lower value, so the rule of keeping the better result belongs to the
  // booking. The next win does not beat 2 stars, so they stay and the event reports 0.
  l->Stars(2);
  Win(GameTheme::Normal, 1, 2, 12);
  EXPECT_EQ(l->Stars(), 2);
  EXPECT_TRUE(Logged("levelCompleteClassic_pack1 {level: 2, moves: 12, stars: 0}"));
}

// The first win is recorded whatever its count. Then 14 and an equal 12 change nothing, and 10
// replaces 12.
TEST_F(Catalogue, BestMovesKeepTheFewest) {
  WritePack(GameTheme::Normal, 1, 3);
  Level* l = packs().GetLevel(GameTheme::Normal, 1, 1);
  struct Step {
    int moves;
    int best;
  } steps[] = {{12, 12}, {14, 12}, {12, 12}, {10, 10}};
  for (const Step& s : steps) {
    Win(GameTheme::Normal, 1, 1, s.moves);
    EXPECT_EQ(l->BestMoves(), s.best) << s.moves;
  }
}

TEST_F(Catalogue, ThePackCompletionIsReportedOnceWhenTheLastLevelIsOpenedPast) {
  WritePack(GameTheme::Temple, 2, 40);
  // Starts at the last level, so that a single win can complete the pack.
  packs().GetLevelPack(GameTheme::Temple, 2)->CurrentLevel(40);
  Win(GameTheme::Temple, 2, 39, 5);  // below the current level: nothing opens
  EXPECT_FALSE(Logged("packCompletedTemple_pack2"));
  Win(GameTheme::Temple, 2, 40, 5);
  // One past the last level, 41 of 40, means that every level is won.
  EXPECT_EQ(packs().GetLevelPack(GameTheme::Temple, 2)->CurrentLevel(), 41);
  EXPECT_EQ(CountLogged("Logging EVENTpackCompletedTemple_pack2"), 1);
  EXPECT_EQ(store().GetInt("analytpcomp42"), 1);
  // Winning the last level or an earlier one again must not report the pack a second time.
  Win(GameTheme::Temple, 2, 40, 5);
  Win(GameTheme::Temple, 2, 12, 5);
  EXPECT_EQ(CountLogged("Logging EVENTpackCompletedTemple_pack2"), 1);
}

// Pins the key texts that saved progress depends on; a renamed key would no longer find what was
// stored under the old one. The numbers are theme 2, pack 2 and, where present, level 7.
TEST_F(Catalogue, ProgressKeysOfCarPackTwo) {
  WritePack(GameTheme::Car, 2, 8);
  EXPECT_TRUE(packs().UnlockPack(GameTheme::Car, 2));
  Win(GameTheme::Car, 2, 7, 3);
  for (const char* key : {"qz2lplcked2_2", "qz2curLevel2_2", "qz2stars_2_2_7", "qz2bmoves_2_2_7", "analytslffin227"})
    EXPECT_TRUE(store().HasKey(key)) << key;
  EXPECT_TRUE(Logged("Logging EVENTlevelCompleteCars_pack2"));
  EXPECT_TRUE(Logged("Logging EVENTlevelCompleteFirstGoCars_pack2"));
}

// Booking changes the store only. SaveGameData then writes it out: 5 moves on a target of 5 give 3
// stars, and level 2 is open.
TEST_F(Catalogue, BookingWaitsForTheNextFlush) {
  WritePack(GameTheme::Normal, 1, 3);
  Win(GameTheme::Normal, 1, 1, 5);
  EXPECT_FALSE(OnDisk("qz2stars_1_1_1"));
  GameSaveState::Instance().SaveGameData();
  EXPECT_EQ(OnDiskInt("qz2stars_1_1_1"), 3);
  EXPECT_EQ(OnDiskInt("qz2curLevel1_1"), 2);
}

// Level 4 is one past this pack's end and pack 9 does not exist. Both wins are turned away before
// any progress key or event is written, leaving only a log message.
TEST_F(Catalogue, ALevelOutsideThePackBooksNothing) {
  WritePack(GameTheme::Normal, 1, 3);
  Win(GameTheme::Normal, 1, 4, 5);
  Win(GameTheme::Normal, 9, 1, 5);
  EXPECT_FALSE(store().HasKey("qz2curLevel1_1"));
  EXPECT_FALSE(store().HasKey("analytslffin114"));
  EXPECT_FALSE(Logged("Logging EVENT"));
  EXPECT_TRUE(Logged("not a level of the catalogue"));
}

// Values are limited when read: the current level to 1 up to the level count plus one, here 11,
// and stars to 0 up to 3. Best moves below 0 read as 0.
TEST_F(Catalogue, StoredProgressIsReadWithinItsRange) {
  WritePack(GameTheme::Normal, 1, 10);
  const struct {
    const char* key;
    int stored, read;
  } cases[] = {
      {"qz2curLevel1_1", -3, 1}, {"qz2curLevel1_1", 0, 1},  {"qz2curLevel1_1", 7, 7},
      {"qz2curLevel1_1", 11, 11}, {"qz2curLevel1_1", 500, 11},  // one past the last: every level won
      {"qz2stars_1_1_2", -1, 0},  {"qz2stars_1_1_2", 2, 2},    {"qz2stars_1_1_2", 9, 3},
      {"qz2bmoves_1_1_2", -4, 0}, {"qz2bmoves_1_1_2", 12, 12},
  };
  // Fetched once for all cases: the getters see each newly stored value, so they read the store at
  // every call.
  LevelPack& pack = *packs().GetLevelPack(GameTheme::Normal, 1);
  const Level& level = *pack.GetLevel(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    store().SetInt(c.key, c.stored);
    const std::string key = c.key;
    const int read = key.starts_with("qz2cur") ? pack.CurrentLevel() : key.starts_with("qz2stars") ? level.Stars() : level.BestMoves();
    EXPECT_EQ(read, c.read);
  }
  // Level 1 of a pack stored below 1 opens with its first win as a fresh pack would.
  store().SetInt("qz2curLevel1_1", -3);
  // The stored -3 reads as 1, so level 1 is the current level and its win opens level 2.
  Win(GameTheme::Normal, 1, 1, 5);
  EXPECT_EQ(pack.CurrentLevel(), 2);
}

TEST_F(Catalogue, ThemeCompletionIsStarsEarnedOverStarsPossible) {
  EXPECT_EQ(packs().GetThemeCompletionPercent(GameTheme::Normal), 0.0f);  // no levels: 0, not 0/0
  EXPECT_EQ(packs().GetThemeCompletionPercent(GameTheme::None), 0.0f);
  // The checks above built a catalogue without levels. Without this reset, the packs written next
  // would not be counted.
  LevelPackManager::ResetForTests();
  WritePack(GameTheme::Normal, 1, 2);
  WritePack(GameTheme::Normal, 3, 2);
  packs().GetLevel(GameTheme::Normal, 1, 1)->Stars(3);
  packs().GetLevel(GameTheme::Normal, 3, 2)->Stars(3);
  // Two packs of two levels can give 12 stars, and 6 are earned.
  EXPECT_FLOAT_EQ(packs().GetThemeCompletionPercent(GameTheme::Normal), 0.5f);
  int completed = -1, total = -1;
  packs().GetPackCompletionStars(GameTheme::Normal, 1, completed, total);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(total, 6);
  // A pack that does not exist still sets both results, replacing the 3 and 6 from the call before
  // with 0.
  packs().GetPackCompletionStars(GameTheme::Normal, 8, completed, total);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(total, 0);
}

}  // namespace
