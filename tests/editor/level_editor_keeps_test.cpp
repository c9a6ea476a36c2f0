// What the editor keeps through its commands: the author's mode and timer through a resize, a
// whole board through a shuffle in mid-slide, the controls clear of the palette, the last whole
// save through a failed one, and the packaged level when a saved one cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/tile.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/level_manager.h"
#include "levels/saved_levels.h"
#include "tests/editor/editor_scene.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EditorScene;
using testing_support::TempDir;

// Reads the file in binary, so the result is its exact bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string Text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Grows the box over the renderers found below the object. It starts inverted, lo at 1e9 and hi at
// -1e9, so the first renderer sets both corners; with no renderer it stays inverted and overlaps
// nothing.
void Bounds(engine::GameObject& o, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (auto* r : o.GetComponentsInChildren<engine::Renderer>(true)) {
    glm::vec3 a, b;
    r->WorldBounds(a, b);
    lo = glm::min(lo, a);
    hi = glm::max(hi, b);
  }
}

TEST(LevelEditorKeeps, AResizeKeepsTheModeAndTimerSavedOrTyped) {
  TempDir data;
  {
    // This scene lives in its own block, so it is gone before the next one opens on the same
    // folder. The second scene can get mode 2 and timer 25 only from what was stored there.
    EditorScene s(data.str());
    s.Open();
    s.SelectLevel(1, 1, 5);
    s.Choose(*s.editor().dropDownMode, 2);
    s.Type(*s.editor().inputTextTimerCountDown, "25");
    s.Tap("Controls/Save");
    ASSERT_EQ(s.editor().uiStatusText->text, "Saved!!!");
  }
  EditorScene s(data.str());
  s.Open();
  LevelEditorController& e = s.editor();
  ASSERT_EQ(e.dropDownMode->value(), 2);
  ASSERT_EQ(e.inputTextTimerCountDown->text(), "25");
  s.Tap("Controls/RowUp");
  EXPECT_EQ(e.dropDownMode->value(), 2);
  EXPECT_EQ(e.inputTextTimerCountDown->text(), "25");
  EXPECT_TRUE(e.inputTextTimerCountDown->gameObject().activeSelf());
  s.Tap("Controls/Save");
  // The info file is read after the second save, the one made on the resized board, so the mode
  // and timer must have survived both the resize and the writing.
  const std::string info = Text(data.path() / "levels/1/1/5info");
  EXPECT_NE(info.find("mode,2|timer,25"), std::string::npos) << info;

  // A timer typed and not yet saved stays through a resize too.
  s.Type(*e.inputTextTimerCountDown, "40");
  s.Tap("Controls/ColumnDown");
  EXPECT_EQ(e.inputTextTimerCountDown->text(), "40");
  EXPECT_EQ(e.currentMode(), GameMode::Timer);
}

TEST(LevelEditorKeeps, AShuffleInMidSlideLeavesScreenAndBoardAgreeing) {
  TempDir data;
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 2);  // the only gap is (3, 2)
  LevelEditorController& e = s.editor();
  // Slide (3, 1) down into the gap, and shuffle two frames into the slide.
  s.Play("1 down " + s.Cell(3, 1) + "\n2 move " + s.Near(3, 1, 0, -1.0f) + "\n3 up " + s.Near(3, 1, 0, -1.0f) + "\n", 0);
  // Holds the test to its premise: the tile already belongs to the cell (3, 2) but is still on its
  // way there. With the slide over, the shuffle would meet a board at rest.
  ASSERT_TRUE(e.TileAt(3, 2) && e.TileAt(3, 2)->IsMoving());
  s.Play("1 key s\n", 30);
  // The tiles are stored by row and then column, while TileAt takes the column first, hence the
  // swapped arguments.
  for (int r = 0; r < static_cast<int>(e.tiles.size()); ++r)
    for (int col = 0; col < static_cast<int>(e.tiles[r].size()); ++col)
      if (Tile* t = e.TileAt(col, r)) {
        EXPECT_FALSE(t->IsMoving());
        EXPECT_EQ(t->transform().position(), e.GetTileWorldPos(col, r)) << "cell " << col << "," << r;
      }
}

TEST(LevelEditorKeeps, NoPaletteTileOfAnyThemeCoversAControl) {
  // Options 1 to 5 are the real themes; 0 is None. Each theme gets a new folder, so no stored
  // choice carries over from the one before.
  for (int theme = 1; theme <= 5; ++theme) {
    TempDir data;
    EditorScene s(data.str());
    s.Open();
    s.Choose(*s.editor().dropDownTheme, theme);
    LevelEditorController& e = s.editor();
    ASSERT_FALSE(e.tilesPicker.empty());
    for (auto* button : {&e.buttonPreviousLevel, &e.buttonNextLevel, &e.buttonIncrementLevelRow,
                         &e.buttonDecrementLevelRow, &e.buttonIncrementLevelColumn, &e.buttonDecrementLevelColumn,
                         &e.buttonShuffleBoard, &e.buttonClearBoard, &e.buttonSave, &e.buttonTestLevel}) {
      glm::vec3 b0, b1;
      Bounds((*button)->gameObject(), b0, b1);
      for (std::size_t k = 0; k < e.tilesPicker.size(); ++k) {
        // The slot the pick answers in: the tile's box collider, one slot a side.
        const glm::vec3 at = e.tilesPicker[k]->transform().position();
        const float half = e.tilePickerWidth / 2;
        // Compares in x and y only, with strict signs, so touching edges do not count. With a half
        // of 0.35, a tile at x 1000 reaches 1000.35, and a button starting exactly there is clear
        // of it.
        const bool overlap = at.x - half < b1.x && b0.x < at.x + half && at.y - half < b1.y && b0.y < at.y + half;
        EXPECT_FALSE(overlap) << "theme " << theme << " palette tile " << k << " over "
                              << (*button)->gameObject().name();
      }
    }
  }
  // In the temple theme a press on the upper part of '<' steps the level, picking nothing.
  TempDir data;
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(4, 1, 3);
  LevelEditorController& e = s.editor();
  glm::vec3 b0, b1;
  Bounds(e.buttonPreviousLevel->gameObject(), b0, b1);
  // The point lies midway across the button and 0.05 units under its top edge, seen through the UI
  // camera.
  const std::string upper = EditorScene::Pixel(*e.uiCamera, {(b0.x + b1.x) / 2, b1.y - 0.05f, b0.z});
  s.Play("1 down " + upper + "\n2 up " + upper + "\n");
  EXPECT_EQ(e.currentLevel(), 2);
  EXPECT_FALSE(e.selectedTileIndex);
}

TEST(LevelEditorKeeps, AFailedSaveLeavesTheLastSaveWholeAndNamesTheRealError) {
  TempDir data;
  EditorScene s(data.str());
  s.Open();
  s.SelectLevel(1, 1, 5);
  s.Tap("Controls/Save");
  ASSERT_EQ(s.editor().uiStatusText->text, "Saved!!!");
  const std::string grid = Text(data.path() / "levels/1/1/5"), info = Text(data.path() / "levels/1/1/5info");
  // The hint script cannot be replaced: a folder stands in its place.
  fs::remove(data.path() / "levels/1/1/5hint");
  // The inner folder x keeps the hint folder from being empty, so a plain remove of it fails too.
  fs::create_directories(data.path() / "levels/1/1/5hint/x");
  // Clearing the board and changing the mode make the new grid and info differ from the saved
  // ones. Otherwise the comparisons at the end could not tell an untouched file from a rewritten
  // one.
  s.Play("1 key b\n");
  s.Choose(*s.editor().dropDownMode, 2);
  s.Tap("Controls/Save");
  const std::string status = s.editor().uiStatusText->text;
  EXPECT_NE(status.find("Not saved"), std::string::npos) << status;
  EXPECT_NE(status.find("5hint: Is a directory"), std::string::npos) << status;
  EXPECT_TRUE(s.eng().log().Contains("LEVEL SAVE FAILED: "));
  EXPECT_FALSE(s.eng().log().Contains("Success"));
  EXPECT_EQ(Text(data.path() / "levels/1/1/5"), grid);
  EXPECT_EQ(Text(data.path() / "levels/1/1/5info"), info);
}

TEST(LevelEditorKeeps, ASavedLevelThatCannotBeReadFallsBackToThePackagedOne) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> make;
    const char* why;
  };
  // One cell and 120 more make 121 columns in a single row.
  std::string wide = "1";
  for (int i = 0; i < 120; ++i) wide += ",1";
  const std::vector<Case> cases{
      {"a grid of 121 columns", [&](const TempDir& d) { d.Write("levels/1/1/5", wide); }, "more than 100 cells a side"},
      {"a 6 GB grid",
       [](const TempDir& d) {
         d.Write("levels/1/1/5", "");
         // Growing an empty file sets its length without writing the data. 6 << 30 is 6442450944,
         // the number expected in the message, and it needs the wide type because it does not fit
         // in 32 bits.
         fs::resize_file(d.path() / "levels/1/1/5", std::uintmax_t{6} << 30);
       },
       "6442450944 bytes"},
      {"a grid that is a folder", [](const TempDir& d) { fs::create_directories(d.path() / "levels/1/1/5"); },
       "not a file"},
      {"an info far too large",
       [](const TempDir& d) {
         // The grid here is a readable 2 by 2 one, so the info file alone causes the fallback.
         d.Write("levels/1/1/5", "1,2|3,4");
         d.Write("levels/1/1/5info", "");
         fs::resize_file(d.path() / "levels/1/1/5info", std::uintmax_t{2} << 20);
       },
       "5info: 2097152 bytes"},
  };
  for (const Case& c : cases) {
    TempDir data;
    c.make(data);
    EditorScene s(data.str());
    // Theme 1 and its level 5 are stored before Open, so the editor meets the bad file while it
    // opens, with no widget touched.
    s.store().SetInt("le_ct", 1);
    s.store().SetInt("le_cl_1_1", 5);
    s.Open();
    LevelEditorController& e = s.editor();
    EXPECT_EQ(e.BoardToGrid(), *LevelManager::GetLevel(GameTheme::Normal, 1, 5)) << c.what;
    const std::string status = e.uiStatusText->text;
    EXPECT_NE(status.find("levels/1/1/5"), std::string::npos) << c.what << ": " << status;
    EXPECT_NE(status.find(c.why), std::string::npos) << c.what << ": " << status;
    EXPECT_NE(status.find("packaged"), std::string::npos) << c.what << ": " << status;
  }
}

}  // namespace
