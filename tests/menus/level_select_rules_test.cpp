// The list rules on a small scene of our own: pre-scroll of short packs, percentages and pictures
// of empty and finished packs, and scene files that miss what the menu needs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "localisation/game_language.h"
#include "menus/level_select_menu.h"
#include "menus/menu_components.h"
#include "menus/pack_button.h"
#include "tests/support/engine_fixture.h"

namespace {

// The references are paths from the scene's root, so they hold only while Scene puts this object
// under "Templates" and the children keep their names. Renaming one means changing both places.
const char* kLevelButton = R"({"name": "Level", "active": false, "components": [
  {"type": "BoxCollider", "size": [1.2, 1.3, 0.3]},
  {"type": "LevelButton", "levelText": "Templates/Level/N", "levelTextHighlight": "Templates/Level/H",
   "star1": "Templates/Level/S1", "star2": "Templates/Level/S2", "star3": "Templates/Level/S3",
   "starInactive1": "Templates/Level/E1", "starInactive2": "Templates/Level/E2", "starInactive3": "Templates/Level/E3",
   "lockObject": "Templates/Level/Lock"}],
  "children": [{"name": "N", "components": [{"type": "TextMesh"}]}, {"name": "H", "components": [{"type": "TextMesh"}]},
    {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "E1"}, {"name": "E2"}, {"name": "E3"}, {"name": "Lock"}]})";

// The template is inactive, like the level button and their common parent, since it is there to be
// copied for the list and not to be shown itself.
const char* kPackButton = R"({"name": "Pack", "active": false, "components": [
  {"type": "BoxCollider", "size": [4.8, 1.6, 0.3]},
  {"type": "PackButton", "packTitleText": "Templates/Pack/T", "packDescriptionText": "Templates/Pack/D",
   "packStarsOrLockedText": "Templates/Pack/P"}],
  "children": [{"name": "T", "components": [{"type": "SdfText", "rectSize": [3, 0.5], "fontSize": 0.4}]},
    {"name": "D", "components": [{"type": "SdfText", "rectSize": [3, 0.4], "fontSize": 0.26}]},
    {"name": "P", "components": [{"type": "SdfText"}]}]})";

// The argument becomes the whole component list of the object "Lists", so a test can swap the menu
// component and keep the camera, the templates and the two button parents.
std::string Scene(const std::string& lists) {
  return std::string(R"({"objects": [
  {"name": "Cam", "position": [0, 0, -20], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5, "isMain": true}]},
  {"name": "Templates", "active": false, "children": [)") + kLevelButton + ", " + kPackButton + R"(]},
  {"name": "Lists", "components": [)" + lists + R"(], "children": [{"name": "Packs"}, {"name": "Levels"}]}]})";
}

// This is the complete menu that the working tests load; the refused scenes below leave out some
// of its fields. The scene has one camera, which fills both camera slots.
const char* kLists = R"({"type": "LevelSelectMenu", "levelSelectCamera": "Cam", "mainMenuCamera": "Cam",
   "levelButtonParent": "Lists/Levels", "packButtonParent": "Lists/Packs", "masterLevelButton": "Templates/Level",
   "masterPackButton": "Templates/Pack"})";

class ListRules : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // These three keep state outside the fixture, so they are reset first, or saves and packs of
    // an earlier test could show up in this one.
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    assets.Write("scenes/Lists.json", Scene(kLists));
    // Normal 1: 18 levels; Normal 2: one level; Car 1: none at all.
    WriteLevels(1, 1, 18);
    WriteLevels(1, 2, 1);
    StartEngine(assets.str());
    // The loader makes components from the type names in the JSON, so the menu's types have to be
    // in the registry before a scene is loaded.
    RegisterMenuComponents(eng().registry());
    GameLanguage::SetSelectedLanguage(Language::English);
  }
  void TearDown() override {
    LevelPackManager::ResetForTests();
    EngineTest::TearDown();
  }
  // Levels count from 1 and each gets a file of its own, such as levels/1/1/18info for the last
  // one of Normal 1. The number of files is what gives a pack its length.
  void WriteLevels(int theme, int pack, int count) {
    for (int level = 1; level <= count; ++level)
      assets.Write("levels/" + std::to_string(theme) + "/" + std::to_string(pack) + "/" + std::to_string(level) + "info",
                   "minMoves,4");
  }
  // Prefs that the menu should find have to be set before this call. The menu belongs to the
  // active scene, so the reference is good only until another scene is loaded, and the scene must
  // contain a LevelSelectMenu because the pointer is used unchecked.
  LevelSelectMenu& Open() {
    eng().LoadSceneNow("Lists");
    Step();
    return *eng().activeScene()->FindObjectOfType<LevelSelectMenu>();
  }
};

TEST_F(ListRules, AShortPacksGridIsNeverScrolledAboveItsTop) {
  eng().prefs().SetInt("qz2curLevel1_1", 18);  // past 16, in a pack too short for the last-rows rule
  LevelSelectMenu& lists = Open();
  lists.InitialiseLevelButtons(GameTheme::Normal, 1);
  // All 18 levels written for the pack need a button; with fewer, the position checks below would
  // say nothing about level 18.
  EXPECT_EQ(lists.numActiveButtons, 18);
  // The first check states the rule, that the grid may not pass its bound, and the second the
  // exact result: for a pack this short, opening at level 18 leaves the grid right at that bound.
  EXPECT_GE(lists.levelButtonParent->localPosition.y, lists.lowerLevelBound);
  EXPECT_FLOAT_EQ(lists.levelButtonParent->localPosition.y, lists.lowerLevelBound);
}

TEST_F(ListRules, EmptyPacksShowZeroPercentAndOnlyAFinishedPackGetsTheFullStarsPicture) {
  eng().prefs().SetInt("qz2lplcked2_1", 0);  // Car 1 open, with no levels
  eng().prefs().SetInt("qz2lplcked1_2", 0);
  // The star key ends in theme, pack and level, so 1_2_1 is level 1 of Normal 2. The lock keys end
  // in theme and pack, and 0 opens the pack.
  eng().prefs().SetInt("qz2stars_1_2_1", 3);  // Normal 2's one level won with every star
  LevelSelectMenu& lists = Open();
  lists.InitialisePackButtons(GameTheme::Car);
  const PackButton& empty = *lists.packButtons[0];
  // A pack without levels has no stars to win, so a plain share of won to possible stars would be
  // 0 / 0. It has to read "0%", and must not count as finished in the picture check either.
  EXPECT_EQ(empty.packStarsOrLockedText->text, "0%");
  EXPECT_EQ(empty.pictureName(), "Themes/2/1");
  // No level files were written for this theme, so the same rule is checked for the percentage of
  // a whole theme.
  EXPECT_FLOAT_EQ(LevelPackManager::Instance().GetThemeCompletionPercent(GameTheme::Ice), 0.0f);
  // The same list is filled a second time, now for another theme. packButtons is indexed from 0,
  // so pack 2 is entry 1, and three stars on its single level make 100%.
  lists.InitialisePackButtons(GameTheme::Normal);
  const PackButton& done = *lists.packButtons[1];
  EXPECT_EQ(done.packStarsOrLockedText->text, "100%");
  EXPECT_EQ(done.pictureName(), "FullStarsFlavourIcon");
}

TEST_F(ListRules, SceneFilesWithoutTheirTemplatesOrSlotsAreRefusedAtLoad) {
  // Each case pairs a faulty scene with the part of the message that names the fault. The last two
  // differ in length only: four entries fail the count, while five nulls pass it and reach the
  // check of each board.
  struct Case {
    const char* what;
    std::string scene;
    const char* message;
  } cases[] = {
      {"no level button", Scene(R"({"type": "LevelSelectMenu", "levelSelectCamera": "Cam", "mainMenuCamera": "Cam",
         "levelButtonParent": "Lists/Levels", "packButtonParent": "Lists/Packs", "masterPackButton": "Templates/Pack"})"),
       "masterLevelButton is not set"},
      {"no parents", Scene(R"({"type": "LevelSelectMenu", "levelSelectCamera": "Cam", "mainMenuCamera": "Cam",
         "masterLevelButton": "Templates/Level", "masterPackButton": "Templates/Pack"})"),
       "both button parents must be set"},
      {"four boards", Scene(R"({"type": "MenuTurntable", "gameThemeTemplates": [null, null, null, null]})"),
       "gameThemeTemplates needs 5 boards"},
      {"a board missing", Scene(R"({"type": "MenuTurntable", "gameThemeTemplates": [null, null, null, null, null]})"),
       "gameThemeTemplates[0] must be the board of theme 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases write the same file name, so each load has to read the file again to give its own
    // message.
    assets.Write("scenes/Broken.json", c.scene);
    try {
      eng().LoadSceneNow("Broken");
      // A scene that loads is a failure, but ADD_FAILURE lets the loop go on, so one run reports
      // each case that is wrong.
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
      // The text is searched for and not compared as a whole, which leaves the loader free to add
      // details around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
