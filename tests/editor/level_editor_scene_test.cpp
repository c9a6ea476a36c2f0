// The real level editor scene, headless: loading levels, editing the board, the widgets, save,
// test play in the play scene and the way back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "board/tile.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/level_manager.h"
#include "levels/saved_levels.h"
#include "play/end_game_ui.h"
#include "play/game_controller.h"
#include "play/game_ui.h"
#include "tests/editor/editor_scene.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::EditorScene;
using testing_support::TempDir;

// The folder belongs to the fixture, so each test starts with an empty one, and it outlives the
// scenes made in the test's body.
class LevelEditorScene : public ::testing::Test {
 protected:
  TempDir data;
};

// Counts the cells that hold a tile; 0 marks a gap. Comparing counts shows whether a shuffle lost
// or doubled a tile.
int CountTiles(const LevelGrid& g) {
  int n = 0;
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.columns(); ++c) n += g.At(r, c) != 0;
  return n;
}

TEST_F(LevelEditorScene, FirstRunShowsAnEmptyFourByFourBoardOfThemeNone) {
  EditorScene s(data.str());
  s.Open();
  LevelEditorController& e = s.editor();
  EXPECT_EQ(e.currentTheme(), GameTheme::None);
  EXPECT_EQ(e.currentPack(), 1);
  EXPECT_EQ(e.currentLevel(), 1);
  // A LevelGrid made from a size alone stands for the empty board here, so this checks the size
  // and the gaps at once.
  EXPECT_EQ(e.BoardToGrid(), LevelGrid(4, 4));
  EXPECT_FLOAT_EQ(e.mainCamera->orthographicSize, 22.0f);
  EXPECT_EQ(e.dropDownTheme->options, (std::vector<std::string>{"None", "Normal", "Car", "Ice", "Temple", "Multi"}));
  EXPECT_EQ(e.dropDownMode->options, (std::vector<std::string>{"None", "Relax", "Timer"}));
  EXPECT_EQ(e.labelLevelRow->text, "r:4");
  EXPECT_EQ(e.labelLevelColumn->text, "c:4");
  EXPECT_EQ(e.tilesPicker.size(), e.tilesMasterNormal.size());
}

TEST_F(LevelEditorScene, TheWidgetsLoadNormalPackOneLevelFive) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  LevelEditorController& e = s.editor();
  EXPECT_EQ(e.dropDownTheme->value(), 1);
  EXPECT_EQ(e.inputTextSelectedLevel->text(), "5");
  // The keys build on each other: le_ct holds the theme, le_cp_1 the pack of theme 1, and
  // le_cl_1_1 the level of theme 1, pack 1. The pack is read with a default of 1, so a key not
  // stored yet passes too.
  EXPECT_EQ(s.store().GetInt("le_ct"), 1);
  EXPECT_EQ(s.store().GetInt("le_cp_1", 1), 1);
  EXPECT_EQ(s.store().GetInt("le_cl_1_1"), 5);
  auto packaged = LevelManager::GetLevel(GameTheme::Normal, 1, 5);
  ASSERT_TRUE(packaged);
  EXPECT_EQ(e.BoardToGrid(), *packaged);
  EXPECT_EQ(e.dropDownMode->value(), static_cast<int>(GameMode::Relax));
  EXPECT_FALSE(e.inputTextTimerCountDown->gameObject().activeSelf());
  // Every tile object stands on its cell.
  for (int y = 0; y < packaged->rows(); ++y)
    for (int x = 0; x < packaged->columns(); ++x)
      if (Tile* t = e.TileAt(x, y)) {
        EXPECT_EQ(t->transform().position(), e.GetTileWorldPos(x, y));
      }
}

TEST_F(LevelEditorScene, SwitchingThemeBringsBackThatThemesPackAndLevel) {
  EditorScene s(data.str());
  s.Open();
  s.Choose(*s.editor().dropDownTheme, 2);
  s.Type(*s.editor().inputTextSelectedLevel, "7");
  s.Choose(*s.editor().dropDownTheme, 3);
  // Theme 3 has not been visited in this folder, so it starts at level 1 and does not inherit the
  // 7 typed for theme 2.
  EXPECT_EQ(s.editor().currentLevel(), 1);
  s.Choose(*s.editor().dropDownTheme, 2);
  EXPECT_EQ(s.editor().currentTheme(), GameTheme::Car);
  EXPECT_EQ(s.editor().currentLevel(), 7);
  EXPECT_EQ(s.editor().tilesPicker.size(), s.editor().tilesMasterCar.size());
  // None in the list changes nothing.
  s.Choose(*s.editor().dropDownTheme, 0);
  EXPECT_EQ(s.editor().currentTheme(), GameTheme::Car);
}

TEST_F(LevelEditorScene, PlaceDeleteSlideAndClearTiles) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);  // the only gap is (3, 2)
  LevelEditorController& e = s.editor();
  const LevelGrid before = e.BoardToGrid();
  // LevelGrid::At takes the row first, while Cell, Near and TileAt take the column first. At(2, 3)
  // and Cell(3, 2) are the same square.
  ASSERT_EQ(before.At(2, 3), 0);

  // Pick palette tile 4, place it in the gap.
  s.Play("1 down " + s.PaletteSlot(4) + "\n2 up " + s.PaletteSlot(4) + "\n");
  ASSERT_EQ(e.selectedTileIndex, 4);
  EXPECT_TRUE(e.tileSelectedMarker->gameObject().activeSelf());
  s.Play("1 down " + s.Cell(3, 2) + "\n2 up " + s.Cell(3, 2) + "\n");
  EXPECT_EQ(e.BoardToGrid().At(2, 3), static_cast<int>(e.tilesMasterNormal[4]->Type()));

  // A press and a 0.2 unit wobble on a tile replaces it with the selection.
  s.Play("1 down " + s.Cell(0, 0) + "\n2 move " + s.Near(0, 0, 0.2f, 0) + "\n3 up " + s.Near(0, 0, 0.2f, 0) + "\n");
  EXPECT_EQ(e.BoardToGrid().At(0, 0), static_cast<int>(e.tilesMasterNormal[4]->Type()));

  // Picking the selected tile again deselects it: a release on the board places nothing.
  s.Play("1 down " + s.PaletteSlot(4) + "\n2 up " + s.PaletteSlot(4) + "\n");
  EXPECT_FALSE(e.selectedTileIndex);
  EXPECT_FALSE(e.tileSelectedMarker->gameObject().activeSelf());

  // A right press deletes.
  s.Play("1 right-down " + s.Cell(3, 2) + "\n2 right-up " + s.Cell(3, 2) + "\n");
  EXPECT_EQ(e.BoardToGrid().At(2, 3), 0);

  // A drag of one unit down from (3, 1) slides it into the gap, one cell.
  const int moving = e.BoardToGrid().At(1, 3);
  // The pointer goes on to 3 units after the slide has begun. The cell (3, 1) must still be empty
  // afterwards, so one press gives one slide however far it is dragged.
  s.Play("1 down " + s.Cell(3, 1) + "\n2 move " + s.Near(3, 1, 0, -1.0f) + "\n3 move " + s.Near(3, 1, 0, -3.0f) +
         "\n4 up " + s.Near(3, 1, 0, -3.0f) + "\n");
  EXPECT_EQ(e.BoardToGrid().At(2, 3), moving);
  EXPECT_EQ(e.BoardToGrid().At(1, 3), 0);
  // The grid shows the move at once, but the tile's object needs time to arrive, so 20 more frames
  // pass before its position is compared.
  s.Step(20);
  EXPECT_EQ(e.TileAt(3, 2)->transform().position(), e.GetTileWorldPos(3, 2));

  // A drag up from the empty (3, 1) pulls the tile below it back up.
  s.Play("1 down " + s.Cell(3, 1) + "\n2 move " + s.Near(3, 1, 0, 1.0f) + "\n3 up " + s.Near(3, 1, 0, 1.0f) + "\n");
  EXPECT_EQ(e.BoardToGrid().At(1, 3), moving);
  EXPECT_EQ(e.BoardToGrid().At(2, 3), 0);

  // Towards the edge or an occupied cell nothing moves, and the same drag can still move once.
  const LevelGrid held = e.BoardToGrid();
  // (3, 0) is the top right corner of this 4 by 4 board, so the drag to the right and the one
  // upwards both lead off it.
  s.Play("1 down " + s.Cell(3, 0) + "\n2 move " + s.Near(3, 0, 1.0f, 0) + "\n3 move " + s.Near(3, 0, 0, 1.0f) +
         "\n4 up " + s.Near(3, 0, 0, 1.0f) + "\n");
  EXPECT_EQ(e.BoardToGrid(), held);

  s.Tap("Controls/Clear");
  EXPECT_EQ(e.BoardToGrid(), LevelGrid(4, 4));
}

TEST_F(LevelEditorScene, ResizeKeepsTheTopLeftOverlapWithinTheBounds) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);
  LevelEditorController& e = s.editor();
  const LevelGrid before = e.BoardToGrid();
  s.Tap("Controls/RowUp");
  s.Tap("Controls/ColumnDown");
  const LevelGrid after = e.BoardToGrid();
  ASSERT_EQ(after.rows(), 5);
  ASSERT_EQ(after.columns(), 3);
  // Row 4 is new and must be all gaps, and the old column 3 is dropped. For example, after.At(3,
  // 2) equals before.At(3, 2), while after.At(4, 2) is 0.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(after.At(r, c), r < 4 ? before.At(r, c) : 0) << r << "," << c;
  EXPECT_EQ(s.store().GetInt("le_tr"), 5);
  EXPECT_EQ(s.store().GetInt("le_tc"), 3);
  EXPECT_EQ(e.labelLevelRow->text, "r:5");
  EXPECT_EQ(e.uiStatusText->text, "Grid updated!!!");
  EXPECT_FLOAT_EQ(e.mainCamera->orthographicSize, 27.25f);
  // The status message is temporary: 130 frames later it must have been cleared.
  s.Step(130);
  EXPECT_EQ(e.uiStatusText->text, "");

  // Rows stop at the largest board the play scene frames; columns never go below 1.
  for (int i = 0; i < 6; ++i) s.Tap("Controls/RowUp");
  // From 5 rows, six taps would give 11, but the count stops at 8. The message is read before the
  // column taps, since a resize writes its own status.
  EXPECT_EQ(e.tileRows(), LevelEditorController::maxGridSize);
  EXPECT_EQ(e.uiStatusText->text, "At most 8 rows");
  for (int i = 0; i < 4; ++i) s.Tap("Controls/ColumnDown");
  // From 3 columns, four taps would give -1; the floor of 1 holds.
  EXPECT_EQ(e.tileColumns(), 1);
  EXPECT_EQ(e.BoardToGrid().rows(), LevelEditorController::maxGridSize);
}

TEST_F(LevelEditorScene, ShuffleWithAFixedSeedNeverMovesFixedTilesAndLeavesTheGamesDrawsAlone) {
  // Runs one whole editor session in the given folder and returns the shuffled board. It also
  // hands out the game's next random number, so the caller can see whether the shuffle used any.
  auto shuffled = [&](const TempDir& d, std::uint64_t* nextGameDraw) {
    EditorScene s(d.str());
    // The clock is frozen before the scene opens. Both sessions then shuffle at the same
    // millisecond, which is what makes their boards comparable.
    s.eng().clock().SetOverride([] { return engine::Clock::TimePoint(std::chrono::milliseconds(1700000000123)); });
    s.Open();
    s.SelectLevel(1, 1, 5);
    LevelEditorController& e = s.editor();
    const LevelGrid before = e.BoardToGrid();
    std::vector<std::pair<int, int>> fixed;
    for (int y = 0; y < before.rows(); ++y)
      for (int x = 0; x < before.columns(); ++x)
        if (e.TileAt(x, y) && e.TileAt(x, y)->IsFixed()) fixed.emplace_back(x, y);
    // Without at least one fixed tile the loop over them further down would check nothing.
    EXPECT_FALSE(fixed.empty());
    (void)s.eng().random().Range(0, 1000000);  // the game's first draw
    s.Play("1 key s\n");
    const LevelGrid after = e.BoardToGrid();
    // The pairs hold x and then y, and At wants the row first, so they are passed the other way
    // round.
    for (auto [x, y] : fixed) EXPECT_EQ(after.At(y, x), before.At(y, x));
    // The shuffle may only rearrange: the number of tiles stays, while the board as a whole must
    // differ. With the frozen clock that difference does not depend on luck.
    EXPECT_EQ(CountTiles(after), CountTiles(before));
    EXPECT_NE(after, before);
    for (int y = 0; y < after.rows(); ++y)
      for (int x = 0; x < after.columns(); ++x)
        if (Tile* t = e.TileAt(x, y)) {
        EXPECT_EQ(t->transform().position(), e.GetTileWorldPos(x, y));
      }
    *nextGameDraw = static_cast<std::uint64_t>(s.eng().random().Range(0, 1000000));
    return after;
  };
  TempDir d1, d2;
  std::uint64_t draw1 = 0, draw2 = 0;
  const LevelGrid a = shuffled(d1, &draw1), b = shuffled(d2, &draw2);
  EXPECT_EQ(a, b);  // the same millisecond gives the same shuffle

  // The game's own random numbers go on as if no shuffle had happened.
  engine::Random fresh(1);
  (void)fresh.Range(0, 1000000);
  // The reference generator has also made one draw, so both values are the second of the same
  // sequence. A shuffle that drew from the game's generator would have pushed draw1 further along.
  EXPECT_EQ(draw1, static_cast<std::uint64_t>(fresh.Range(0, 1000000)));
}

TEST_F(LevelEditorScene, ABoardOfFixedTilesAndGapsIsLeftAsItIs) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);
  LevelEditorController& e = s.editor();
  // Keep only the fixed tiles.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (Tile* t = e.TileAt(x, y); t && !t->IsFixed())
        s.Play("1 right-down " + s.Cell(x, y) + "\n2 right-up " + s.Cell(x, y) + "\n");
  const LevelGrid before = e.BoardToGrid();
  // Makes sure fixed tiles are left, so the board is not simply empty. With nothing free to move,
  // the shuffle has to end and change nothing.
  ASSERT_GT(CountTiles(before), 0);
  s.Tap("Controls/Shuffle");
  EXPECT_EQ(e.BoardToGrid(), before);
}

TEST_F(LevelEditorScene, SaveWritesTheThreeLevelFilesThatReadBackEqual) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  // Deleting a tile makes the board differ from the packaged level, which the last check of this
  // test relies on.
  s.Play("1 right-down " + s.Cell(0, 0) + "\n2 right-up " + s.Cell(0, 0) + "\n");
  LevelEditorController& e = s.editor();
  s.Choose(*e.dropDownMode, 2);
  ASSERT_TRUE(e.inputTextTimerCountDown->gameObject().activeSelf());
  EXPECT_EQ(e.inputTextTimerCountDown->text(), "10");  // the level's info gives 10
  s.Type(*e.inputTextTimerCountDown, "25");
  s.Tap("Controls/Save");
  EXPECT_EQ(e.uiStatusText->text, "Saved!!!");
  namespace fs = std::filesystem;
  for (const char* f : {"levels/1/1/5", "levels/1/1/5info", "levels/1/1/5hint"})
    EXPECT_TRUE(fs::is_regular_file(data.path() / f)) << f;
  // The files are read back by the game's own reader and not taken from the editor's state, so
  // writing and reading must agree on the format.
  auto saved = ReadSavedLevel(GameTheme::Normal, 1, 5).level;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->grid, e.BoardToGrid());
  EXPECT_EQ(saved->info.GameMode, GameMode::Timer);
  EXPECT_EQ(saved->info.TimerCountDown(), 25);
  // The editor has no field for the least moves in this test, so the packaged level's value has to
  // be carried into the saved info.
  EXPECT_EQ(saved->info.MinMoves, LevelManager::GetLevelInfo(GameTheme::Normal, 1, 5).MinMoves);
  // The hint file exists, as checked above, yet it reads back as no hints.
  EXPECT_TRUE(saved->hints.empty());
  // The packaged level is untouched.
  EXPECT_NE(*LevelManager::GetLevel(GameTheme::Normal, 1, 5), saved->grid);
}

TEST_F(LevelEditorScene, ATimerFieldOfLettersSavesNoTimerAndTypedLettersAreNotCommands) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  LevelEditorController& e = s.editor();
  s.Choose(*e.dropDownMode, 2);
  const LevelGrid board = e.BoardToGrid();
  // The script is written out here because the Type helper presses nothing but Enter, and this
  // test needs b and s pressed while the field is still being edited.
  const std::string box = EditorScene::Xy(EditorScene::BoxCentre(e.inputTextTimerCountDown->rect));
  // Typing "b" and "s" into the field neither clears nor shuffles the board.
  s.Play("1 down " + box + "\n2 up " + box + "\n4 text bs\n4 key b\n5 key s\n6 key enter\n");
  EXPECT_EQ(e.inputTextTimerCountDown->text(), "bs");
  EXPECT_EQ(e.BoardToGrid(), board);
  // Enter has ended the typing, so v is a command again and saves the board.
  s.Play("1 key v\n");
  EXPECT_EQ(e.uiStatusText->text, "Saved!!!");
  auto saved = ReadSavedLevel(GameTheme::Normal, 1, 5).level;
  ASSERT_TRUE(saved);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "levels/1/1/5info"));
  std::ifstream in(data.path() / "levels/1/1/5info");
  std::string info((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The text "bs" is no number and is written as a timer of 0, and the save still succeeds.
  EXPECT_NE(info.find("timer,0"), std::string::npos) << info;
}

TEST_F(LevelEditorScene, KeysSAndVTogetherOnlyShuffleAndBClears) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  // Both keys carry frame number 1 and so arrive in the same frame. The shuffle wins and the save
  // is dropped, which the missing level file confirms.
  s.Play("1 key s\n1 key v\n");
  EXPECT_NE(s.editor().uiStatusText->text, "Saved!!!");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "levels/1/1/5"));
  s.Play("1 key b\n");
  EXPECT_EQ(s.editor().BoardToGrid(), LevelGrid(4, 4));
}

// ---- Mends ----------------------------------------------------------------------------------

TEST_F(LevelEditorScene, SaveThatCannotWriteSaysSoAndNeverSaved) {
  {
    EditorScene s(data.str());
    s.Open();
    s.SelectLevel(1, 1, 5);
    // The levels folder cannot be made: a file stands where it should be.
    std::ofstream(data.path() / "levels") << "in the way";
    s.Tap("Controls/Save");
    EXPECT_NE(s.editor().uiStatusText->text, "Saved!!!");
    EXPECT_NE(s.editor().uiStatusText->text.find("Not saved"), std::string::npos);
  }
  // Without any data folder either.
  TempDir other;
  // The false makes EditorScene pass an empty data folder name, so this scene runs with nowhere to
  // save.
  EditorScene n(other.str(), false);
  n.Open();
  n.SelectLevel(1, 1, 5);
  n.Tap("Controls/Save");
  EXPECT_NE(n.editor().uiStatusText->text.find("Not saved"), std::string::npos);
  // Test must stay in the editor when the board cannot be saved, and not start a play on another
  // board.
  n.Tap("Controls/Test");
  EXPECT_EQ(n.eng().activeSceneName(), "SceneLevelEditor");
}

TEST_F(LevelEditorScene, PackAndLevelInputsAreClampedToTheCatalogue) {
  EditorScene s(data.str());
  s.Open();
  s.Choose(*s.editor().dropDownTheme, 1);
  s.Type(*s.editor().inputTextSelectedLevel, "999");
  // The limit is taken from the catalogue and not written as a number, so the test still holds
  // when levels are added to the pack.
  const int levels = LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 1)->MaxLevels();
  EXPECT_EQ(s.editor().currentLevel(), levels);
  EXPECT_EQ(s.editor().inputTextSelectedLevel->text(), std::to_string(levels));
  s.Tap("Controls/NextLevel");
  EXPECT_EQ(s.editor().currentLevel(), levels);
  s.Type(*s.editor().inputTextSelectedPack, "77");
  // 77 lies past the last pack and becomes the last one. The level entries that follow are
  // therefore made in that pack and not in pack 1.
  EXPECT_EQ(s.editor().currentPack(), LevelPackManager::Instance().GetNumberOfPacks(GameTheme::Normal));
  s.Type(*s.editor().inputTextSelectedLevel, "-4");
  EXPECT_EQ(s.editor().currentLevel(), 1);
  s.Tap("Controls/PreviousLevel");
  EXPECT_EQ(s.editor().currentLevel(), 1);
  s.Type(*s.editor().inputTextSelectedLevel, "abc");
  EXPECT_EQ(s.editor().currentLevel(), 1);
}

TEST_F(LevelEditorScene, TestPlayIsRefusedForThemeNoneOrAnEmptyBoard) {
  EditorScene s(data.str());
  s.Open();
  // No theme has been chosen yet, so the refusal must name the theme. The second attempt has a
  // theme but a cleared board, and there the message must speak of emptiness.
  s.Play("1 key t\n");
  EXPECT_EQ(s.eng().activeSceneName(), "SceneLevelEditor");
  EXPECT_NE(s.editor().uiStatusText->text.find("theme"), std::string::npos);
  s.Choose(*s.editor().dropDownTheme, 1);
  s.Tap("Controls/Clear");
  s.Tap("Controls/Test");
  EXPECT_EQ(s.eng().activeSceneName(), "SceneLevelEditor");
  EXPECT_NE(s.editor().uiStatusText->text.find("empty"), std::string::npos);
  // Neither refusal may leave this flag set, because it marks the play scene as showing the
  // editor's board.
  EXPECT_FALSE(GlobalSettings::LoadingFromLevelEditor);
}

TEST_F(LevelEditorScene, ATamperedOrZeroStoredSizeIsReplaced) {
  struct Case {
    int rows, columns;
  };
  // The sizes cover a zero, a huge number, two negatives and, with 9 columns, one step past the
  // largest allowed 8.
  for (Case c : {Case{0, 4}, Case{100000, 4}, Case{-2, -7}, Case{4, 9}}) {
    TempDir d;
    {
      EditorScene s(d.str());
      s.store().SetInt("le_tr", c.rows);
      s.store().SetInt("le_tc", c.columns);
      s.Open();  // theme None: no grid, so the stored size would be used
      EXPECT_EQ(s.editor().BoardToGrid(), LevelGrid(4, 4)) << c.rows << "x" << c.columns;
      // The replaced size is also written back, so the bad value does not return at the next
      // start.
      EXPECT_EQ(s.store().GetInt("le_tr"), 4);
    }
    {
      // A second scene on the same folder, now with a theme and level stored. The bad size is put
      // in again, since the first scene has replaced it.
      EditorScene s(d.str());
      s.store().SetInt("le_ct", 1);
      s.store().SetInt("le_cl_1_1", 5);
      s.store().SetInt("le_tr", c.rows);
      s.store().SetInt("le_tc", c.columns);
      s.Open();  // the level's own size wins
      EXPECT_EQ(s.editor().BoardToGrid(), *LevelManager::GetLevel(GameTheme::Normal, 1, 5));
    }
  }
}

TEST_F(LevelEditorScene, ClearingAndLoadingWalkTheBoardsOwnSize) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);
  // The stored size changed behind the editor's back (another editor, a tampered store).
  s.store().SetInt("le_tr", 8);
  // The store now says 8 by 8 while the board is 4 by 4. A clear that trusted the store would look
  // for rows and columns the board does not have.
  s.store().SetInt("le_tc", 8);
  s.Tap("Controls/Clear");
  EXPECT_EQ(s.editor().BoardToGrid(), LevelGrid(4, 4));
  s.store().SetInt("le_tr", 1);
  // Now the store is smaller than the board. A load that trusted it would remove one tile and
  // leave the rest of the old level standing.
  s.store().SetInt("le_tc", 1);
  s.Type(*s.editor().inputTextSelectedLevel, "5");
  EXPECT_EQ(s.editor().BoardToGrid(), *LevelManager::GetLevel(GameTheme::Normal, 1, 5));
  // Counts the live tile objects that share the master tile's parent, leaving out templates and
  // destroyed ones. Leftovers from the old level would not show in BoardToGrid, but they would
  // raise this number above the grid's count.
  int objects = 0;
  for (auto& o : s.eng().activeScene()->objects())
    if (!o->isDestroyed() && !o->isTemplate() && o->activeInHierarchy() && o->GetComponent<Tile>() &&
        o->transform().parent() == s.editor().tileMaster->transform().parent())
      ++objects;
  EXPECT_EQ(objects, CountTiles(s.editor().BoardToGrid()));
}

// ---- Test play ------------------------------------------------------------------------------

// Every stored value but the editor's own, and the analytics written so far: what a test play
// must leave as it found it.
struct Progress {
  // The rows are kept as kind and value together, so a value stored again under another kind
  // counts as a change too.
  std::map<std::string, std::string> store;
  std::string analytics;
  int deaths;
  // The comparison takes in all three members, so a new member added to Progress is compared
  // without further work.
  bool operator==(const Progress&) const = default;
};

// GoogleTest finds this function by its name and the type's namespace, and prints both sides with
// it when two Progress values differ. It has to stay in the same namespace as Progress.
void PrintTo(const Progress& p, std::ostream* o) {
  for (const auto& [key, value] : p.store) *o << key << "=" << value << " ";
  *o << "| deaths " << p.deaths << " | analytics: " << p.analytics;
}

Progress ReadProgress(EditorScene& s, const std::filesystem::path& data) {
  // StoreRows reads the file through its own connection, so pending values have to be written out
  // first or they would be missed.
  EXPECT_TRUE(s.store().Save());
  Progress p{testing_support::StoreRows((data / "prefs.sqlite3").string()), "", GlobalSettings::NumberOfDeathsOnSameLevel()};
  // A match at position 0 means the key starts with le_. So le_ct is dropped, while
  // quenza2_lastGameTheme stays in the comparison.
  std::erase_if(p.store, [](const auto& row) { return row.first.rfind("le_", 0) == 0; });
  // With no analytics file yet, the text is empty. A test play that creates the file with any
  // content is thus seen as a change.
  std::ifstream in(data / "analytics.jsonl");
  p.analytics.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return p;
}

// Waits until the play scene leaves its Initialized state, for 240 frames at most. It reports
// nothing when the time runs out, so the callers find that out through their own checks.
void WaitForPlay(testing_support::SceneHarness& s, GameController& gc) {
  for (int i = 0; i < 240 && gc.currentGameState == GameState::Initialized; ++i) s.Frame();
}

TEST_F(LevelEditorScene, TestPlayPlaysTheEditedBoardComesBackEditedAndBooksNothing) {
  EditorScene s(data.str());
  // With theme 4 stored as the last one played, finding Normal in the play scene shows that the
  // test play sets the theme from the editor.
  s.store().SetInt("quenza2_lastGameTheme", 4);  // another theme was played last
  s.Open();
  s.SelectLevel(1, 1, 2);
  // Take away the solid block in the corner: off the ball's way, so the level still needs one slide.
  s.Play("1 right-down " + s.Cell(0, 0) + "\n2 right-up " + s.Cell(0, 0) + "\n");
  const LevelGrid edited = s.editor().BoardToGrid();
  // Starts a test play and returns the controller of the scene just loaded. The reference is good
  // only while that scene is active, which is why the second play takes a new one.
  auto testPlay = [&]() -> GameController& {
    s.Tap("Controls/Test");
    s.Step(1);
    EXPECT_EQ(s.eng().activeSceneName(), "SceneGame");
    EXPECT_TRUE(GlobalSettings::LoadingFromLevelEditor);
    GameController& gc = *s.eng().activeScene()->FindObjectOfType<GameController>();
    WaitForPlay(s, gc);
    return gc;
  };

  GameController& gc = testPlay();
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Normal);
  ASSERT_TRUE(gc.levelData);
  EXPECT_EQ(*gc.levelData, edited);
  EXPECT_EQ(gc.TileAt(0, 0), nullptr);
  // The way back: the button bar's editor button, shown in a test play; the edits are still there.
  ASSERT_TRUE(gc.gameUI->buttonLevelEditor->gameObject().activeSelf());
  s.Tap("Main Camera/ButtonBar/LevelEditor");
  s.Step(1);
  ASSERT_EQ(s.eng().activeSceneName(), "SceneLevelEditor");
  s.Step(1);
  EXPECT_EQ(s.editor().BoardToGrid(), edited);
  EXPECT_EQ(s.editor().currentLevel(), 2);
  // Taken once the first visit has stored the settings' defaults.
  const Progress before = ReadProgress(s, data.path());

  // Play it again: slide (3, 1) down into the gap. The card shows the win; nothing is booked.
  GameController& again = testPlay();
  // The drag runs down from the centre of (3, 1) by 0.8 of a tile's width, with a stop halfway.
  // The play scene is seen through the main camera, so px projects with that one and not with the
  // editor's.
  glm::vec3 a = again.GetTileWorldPos(3, 1), b = a + glm::vec3(0, -again.tileWidth * 0.8f, 0);
  auto px = [&](glm::vec3 w) { return EditorScene::Pixel(*engine::Camera::main(), w); };
  s.Play("1 down " + px(a) + "\n3 move " + px((a + b) * 0.5f) + "\n5 move " + px(b) + "\n6 up " + px(b) + "\n");
  for (int i = 0; i < 600 && again.currentGameState != GameState::Finish; ++i) s.Frame();
  ASSERT_EQ(again.currentGameState, GameState::Finish);
  // The extra 240 frames give the end card time to appear, and anything booked late time to show
  // up in the comparison.
  s.Step(240);
  EXPECT_EQ(again.endGameUI->moveCountText->text, "MOVES: 1");
  EXPECT_TRUE(again.star3->activeSelf());  // one move within the target: three stars on the card
  EXPECT_FALSE(again.endGameUI->keyAwarded);
  // The key ends in the theme, pack and level played here, 1, 1 and 2. It is checked by name as
  // well as through the comparison of the whole progress.
  EXPECT_FALSE(s.store().HasKey("qz2bmoves_1_1_2"));
  EXPECT_EQ(ReadProgress(s, data.path()), before);
}

TEST_F(LevelEditorScene, TestPlaysThatWinAtOnceOrCrashBookNothing) {
  struct Case {
    const char* what;
    bool deleteStart;  // no ball: won at once with 0 moves
    GameState end;
  };
  // The cases end in opposite ways, a win and a crash, because both ends could book something.
  // Each runs in its own folder.
  for (Case c : {Case{"start tile deleted", true, GameState::Finish}, Case{"a timer run off the track", false,
                                                                            GameState::BallCrash}}) {
    TempDir d;
    EditorScene s(d.str());
    s.Open();
    // A first win would book stars, best moves, the current level and the first-go analytics.
    s.SelectLevel(1, 1, 5);
    // A first visit stores the settings' defaults; what follows must change nothing more.
    s.Play("1 key t\n");
    s.Step(1);
    WaitForPlay(s, *s.eng().activeScene()->FindObjectOfType<GameController>());
    s.Tap("Main Camera/ButtonBar/LevelEditor");
    s.Step(2);
    ASSERT_EQ(s.eng().activeSceneName(), "SceneLevelEditor");
    // The snapshot is taken after the first visit and before the board is changed, so it differs
    // from the last one only by what the second test play does.
    const Progress before = ReadProgress(s, d.path());
    // The way back loaded the editor scene anew, so the controller is fetched here and not kept
    // from before the first play.
    LevelEditorController& e = s.editor();
    const LevelGrid board = e.BoardToGrid();
    // Deleting the start tile gives the instant win. The other case leaves the board as it is and
    // sets Timer mode with a countdown of 1; no slide is made, and the run must end in BallCrash.
    if (c.deleteStart) {
      for (int r = 0; r < board.rows(); ++r)
        for (int col = 0; col < board.columns(); ++col)
          if (Tile* t = e.TileAt(col, r); t && t->IsStartTile())
            s.Play("1 right-down " + s.Cell(col, r) + "\n2 right-up " + s.Cell(col, r) + "\n");
    } else {
      s.Choose(*e.dropDownMode, 2);
      s.Type(*e.inputTextTimerCountDown, "1");
    }
    s.Tap("Controls/Test");
    s.Step(1);
    ASSERT_EQ(s.eng().activeSceneName(), "SceneGame") << c.what;
    GameController& gc = *s.eng().activeScene()->FindObjectOfType<GameController>();
    WaitForPlay(s, gc);
    // Stops as soon as the expected end is reached, or after 900 frames. The assertion after it
    // tells the two apart.
    for (int i = 0; i < 900 && gc.currentGameState != c.end; ++i) s.Frame();
    ASSERT_EQ(gc.currentGameState, c.end) << c.what;
    s.Step(240);
    EXPECT_TRUE(gc.endGameUI->isOnScreen) << c.what;
    EXPECT_EQ(ReadProgress(s, d.path()), before) << c.what;
  }
}

TEST_F(LevelEditorScene, TheEditorButtonOfATestPlayKeepsClearOfThePauseButtonAndTheBoard) {
  // The sizes have the shapes 9:16, 9:20 and 3:4, so the layout is tried on a tall narrow screen
  // and on a wide one.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1536, 2048}}) {
    TempDir d;
    // Uses the base harness because EditorScene is fixed at 1080 by 1920.
    testing_support::SceneHarness s(d.str(), w, h);
    // A test play is refused for theme None, so a theme is stored before the editor opens.
    s.store().SetInt("le_ct", 1);
    s.eng().LoadSceneNow("SceneLevelEditor");
    s.Step(1);
    s.Play("1 key t\n");
    s.Step(1);
    ASSERT_EQ(s.eng().activeSceneName(), "SceneGame");
    GameController& gc = *s.eng().activeScene()->FindObjectOfType<GameController>();
    WaitForPlay(s, gc);
    // On the screen: the board lies deeper than the bar, seen through a perspective camera.
    auto bounds = [](engine::Transform& t) {
      const engine::Camera& cam = *engine::Camera::main();
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (auto* r : t.gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        glm::vec3 a, b;
        r->WorldBounds(a, b);
        // Projects all eight corners of the box, since under perspective any of them can be the
        // outermost on the screen. The bits of k choose the sides: k = 5 takes a.x, b.y and a.z.
        for (int k = 0; k < 8; ++k) {
          const glm::vec3 p = cam.WorldToScreenPoint({k & 1 ? a.x : b.x, k & 2 ? a.y : b.y, k & 4 ? a.z : b.z});
          lo = glm::min(lo, glm::vec2(p));
          hi = glm::max(hi, glm::vec2(p));
        }
      }
      return std::pair{lo, hi};
    };
    // The button has to be showing, or keeping clear of the others would mean nothing.
    ASSERT_TRUE(gc.gameUI->buttonLevelEditor->gameObject().activeInHierarchy());
    for (auto* other : {gc.gameUI->buttonMenu.get(), gc.gameUI->buttonReplay.get(), gc.tileBox.get()}) {
      auto [e0, e1] = bounds(*gc.gameUI->buttonLevelEditor);
      auto [m0, m1] = bounds(*other);
      // The boxes overlap only if they do so in both x and y; edges that just touch pass.
      const bool overlap = e0.x < m1.x && m0.x < e1.x && e0.y < m1.y && m0.y < e1.y;
      EXPECT_FALSE(overlap) << w << "x" << h << " " << other->gameObject().name();
    }
  }
}

TEST_F(LevelEditorScene, LeavingTestPlayForTheMenuEndsIt) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);
  // The deleted tile makes the edited board differ from the packaged one. Without it, the last
  // check could not tell which of the two was loaded.
  s.Play("1 right-down " + s.Cell(0, 0) + "\n2 right-up " + s.Cell(0, 0) + "\n");
  s.Play("1 key t\n");
  s.Step(1);
  ASSERT_EQ(s.eng().activeSceneName(), "SceneGame");
  ASSERT_TRUE(GlobalSettings::LoadingFromLevelEditor);
  GameController& gc = *s.eng().activeScene()->FindObjectOfType<GameController>();
  // The play must have left its first state before the back key is pressed.
  for (int i = 0; i < 240 && gc.currentGameState == GameState::Initialized; ++i) s.Frame();
  // The back key opens the pause card; its menu button leaves for the menu.
  s.Play("1 key back\n");
  s.Step(30);
  s.Tap("Main Camera/Cards/PauseCard/MainMenu");
  s.Step(3);
  EXPECT_FALSE(GlobalSettings::LoadingFromLevelEditor);
  // A level played from the menu afterwards is the packaged one again.
  GameSaveState& save = GameSaveState::Instance();
  // Pack and level are set as a choice in the menu would leave them, and the play scene is then
  // loaded directly.
  save.currentLevelPack(1);
  save.currentGameLevel(2);
  s.eng().LoadSceneNow("SceneGame");
  s.Step(1);
  GameController& again = *s.eng().activeScene()->FindObjectOfType<GameController>();
  EXPECT_EQ(*again.levelData, *LevelManager::GetLevel(GameTheme::Normal, 1, 2));
}

// ---- Buttons and keys stepped through ------------------------------------------------------

TEST_F(LevelEditorScene, KeysSAndVInOneFrameShuffleTheBoardAndSaveNothing) {
  EditorScene s(data.str());
  // The frozen clock fixes the shuffle, so the check that the board changed gives the same result
  // on every run.
  s.eng().clock().SetOverride([] { return engine::Clock::TimePoint(std::chrono::milliseconds(1700000000123)); });
  s.Open();
  s.SelectLevel(1, 1, 5);
  const LevelGrid before = s.editor().BoardToGrid();
  s.Play("1 key s\n1 key v\n");
  const LevelGrid after = s.editor().BoardToGrid();
  EXPECT_NE(after, before);  // the shuffle happened
  EXPECT_EQ(CountTiles(after), CountTiles(before));
  EXPECT_NE(s.editor().uiStatusText->text, "Saved!!!");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "levels/1/1/5"));
}

TEST_F(LevelEditorScene, NextAndPreviousStepOneLevelAndLoadItsBoard) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  LevelEditorController& e = s.editor();
  // The steps go up to 7 and then down past the starting level 5 to 4, so both buttons are tried
  // from levels the other one reached.
  const struct {
    const char* button;
    int level;
  } steps[] = {{"Controls/NextLevel", 6}, {"Controls/NextLevel", 7}, {"Controls/PreviousLevel", 6},
               {"Controls/PreviousLevel", 5}, {"Controls/PreviousLevel", 4}};
  for (const auto& st : steps) {
    s.Tap(st.button);
    EXPECT_EQ(e.currentLevel(), st.level) << st.button;
    EXPECT_EQ(e.inputTextSelectedLevel->text(), std::to_string(st.level)) << st.button;
    // The level is stored at each step, not just when the editor closes.
    EXPECT_EQ(s.store().GetInt("le_cl_1_1"), st.level) << st.button;
    EXPECT_EQ(e.BoardToGrid(), *LevelManager::GetLevel(GameTheme::Normal, 1, st.level)) << st.button;
  }
}

TEST_F(LevelEditorScene, RowMinusAndColumnPlusResizeFromTheBottomRightAndStopAtTheirLimits) {
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);
  LevelEditorController& e = s.editor();
  const LevelGrid before = e.BoardToGrid();
  ASSERT_EQ(before.rows(), 4);
  ASSERT_EQ(before.columns(), 4);
  s.Tap("Controls/RowDown");
  s.Tap("Controls/ColumnUp");
  const LevelGrid after = e.BoardToGrid();
  ASSERT_EQ(after.rows(), 3);
  ASSERT_EQ(after.columns(), 5);
  // The old row 3 is gone and column 4 is new, so the columns 0 to 3 must match the old board and
  // column 4 must be gaps.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(after.At(r, c), c < 4 ? before.At(r, c) : 0) << r << "," << c;
  EXPECT_EQ(s.store().GetInt("le_tr"), 3);
  EXPECT_EQ(s.store().GetInt("le_tc"), 5);
  EXPECT_EQ(e.labelLevelRow->text, "r:3");
  EXPECT_EQ(e.labelLevelColumn->text, "c:5");
  // From 3 rows, four taps would give -1, and the count stops at 1.
  for (int i = 0; i < 4; ++i) s.Tap("Controls/RowDown");
  EXPECT_EQ(e.tileRows(), 1);
  // From 5 columns, five taps would give 10. The count stops at 8, and the last tap leaves the
  // message about the limit.
  for (int i = 0; i < 5; ++i) s.Tap("Controls/ColumnUp");
  EXPECT_EQ(e.tileColumns(), LevelEditorController::maxGridSize);
  EXPECT_EQ(e.uiStatusText->text, "At most 8 columns");
  // The board itself is asked, not just the counter: it still has its single row after the columns
  // have grown.
  EXPECT_EQ(e.BoardToGrid().rows(), 1);
}

}  // namespace
