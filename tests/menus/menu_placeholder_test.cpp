// The stand-in menu scene as shipped: it shows the selection, steps levels across packs and themes
// with wrap-around, plays the chosen level and quits on the back key.
#include "menus/menu_placeholder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "levels/game_save_state.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "localisation/game_language.h"
#include "menus/menu_components.h"
#include "play/ui_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Returns a shipped asset byte for byte. Binary mode matters because a sound file is read this way
// too, and text mode may change bytes on some platforms. A file that can't be opened gives an
// empty string.
std::string ReadRepoFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(testing_support::RepoAssets()) / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the shipped menu scene over a small made-up catalogue, so the level counts in the tests
// stay fixed whatever levels ship. A test sets the save state, calls Open, then presses buttons
// with Tap and reads the three labels through Shown.
class StandInMenu : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // These three keep their state across tests in one process, so they are reset before anything
    // reads or changes them.
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    assets.Write("scenes/SceneMenu.json", ReadRepoFile("scenes/SceneMenu.json"));
    assets.Write("sounds/button_click.wav", ReadRepoFile("sounds/button_click.wav"));
    // An empty scene is enough for Play to load and for the test to check its name.
    assets.Write("scenes/SceneGame.json", R"({"objects": []})");
    // Normal: packs 1 and 2 with three and two levels; Car: pack 1 with one level.
    WriteLevels(GameTheme::Normal, 1, 3);
    WriteLevels(GameTheme::Normal, 2, 2);
    // The other themes get no level files, which gives the tests their empty case, Multi.
    WriteLevels(GameTheme::Car, 1, 1);
    StartEngine(assets.str());
    // Has to come before Open, since the scene's menu components are created through this
    // registry.
    RegisterMenuComponents(eng().registry());
    GameLanguage::SetSelectedLanguage(Language::English);
    // Arms the back key, whatever an earlier test left.
    UIHelpers::AndroidBackButtonHit(true);
  }
  void TearDown() override {
    // Drops the catalogue read from this test's folder, so the next test can't see it.
    LevelPackManager::ResetForTests();
    EngineTest::TearDown();
  }
  // Writes files numbered from 1 to count, the first for pack 2 being levels/<theme
  // number>/2/1info. Each holds just a minimum move count.
  void WriteLevels(GameTheme theme, int pack, int count) {
    for (int level = 1; level <= count; ++level)
      assets.Write("levels/" + std::to_string(static_cast<int>(theme)) + "/" + std::to_string(pack) + "/" +
                       std::to_string(level) + "info",
                   "minMoves,4");
  }
  // The selection must be stored before this call, because the menu takes it over in the first
  // frame, which runs here.
  void Open() {
    eng().LoadSceneNow("SceneMenu");
    Frame();
    menu = eng().activeScene()->FindObjectOfType<MenuPlaceholder>();
    ASSERT_NE(menu, nullptr);
  }
  // Input goes in between BeginFrame and the engine's frame, so that this frame sees it. A stored
  // tap is cleared once sent, so it presses for one frame only. No release is sent: the buttons
  // act on the press.
  void Frame(bool back = false) {
    engine::Input& in = eng().input();
    in.BeginFrame();
    if (tap_) in.PointerDown(*tap_);
    if (back) in.BackPressed();
    tap_.reset();
    eng().Frame(1.0f / 60.0f);
  }
  // Presses the object's centre as the main camera sees it. The screen point goes to the input as
  // it is, without the vertical flip that input scripts need.
  void Tap(const std::string& object) {
    glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(eng().activeScene()->Find(object)->transform().position());
    tap_ = glm::vec2(s.x, s.y);
    Frame();
  }
  std::string Text(const std::string& object) {
    return eng().activeScene()->Find(object)->GetComponent<engine::SdfText>()->text;
  }
  std::string Shown() { return Text("Theme") + " / " + Text("Pack") + " / " + Text("Level"); }

  // Set by Open and owned by the scene, so it is valid only while that scene is loaded.
  MenuPlaceholder* menu = nullptr;
  std::optional<glm::vec2> tap_;
};

TEST_F(StandInMenu, ShowsTheCurrentSelection) {
  GameSaveState& save = GameSaveState::Instance();
  (void)save.CurrentGameTheme();
  save.currentLevelPack(2);
  save.currentGameLevel(2);
  Open();
  EXPECT_EQ(Shown(), "CLASSIC / RANGE / Level 2");
  EXPECT_EQ(Text("Play/Label"), "PLAY");
}

TEST_F(StandInMenu, ButtonsStepLevelsAcrossPacksAndThemesWithWrapAround) {
  Open();
  // The steps form one walk, each starting where the last ended, so their order matters. Normal
  // has 3 + 2 levels: from level 1 the third press reaches RANGE level 1 and the fifth wraps to
  // ORIGIN level 1. A theme change starts at pack 1, level 1, and going back from the first theme
  // wraps to Multi.
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"NextLevel", "CLASSIC / ORIGIN / Level 2"},      {"NextLevel", "CLASSIC / ORIGIN / Level 3"},
      {"NextLevel", "CLASSIC / RANGE / Level 1"},       {"NextLevel", "CLASSIC / RANGE / Level 2"},
      {"NextLevel", "CLASSIC / ORIGIN / Level 1"},      {"PreviousLevel", "CLASSIC / RANGE / Level 2"},
      {"NextTheme", "DRIVE / COMMUTE / Level 1"},       {"NextLevel", "DRIVE / COMMUTE / Level 1"},  // one level only
      {"PreviousTheme", "CLASSIC / ORIGIN / Level 1"},  {"PreviousTheme", "MULTI-BALL / GUMBALLS / Level 1"},
      {"NextLevel", "MULTI-BALL / GUMBALLS / Level 1"},  // no levels: stays
      {"NextTheme", "CLASSIC / ORIGIN / Level 1"},
  };
  for (const auto& [button, shown] : steps) {
    // Names the button in a failure, since the comparison alone doesn't tell which step it was.
    SCOPED_TRACE(button);
    Tap(button);
    EXPECT_EQ(Shown(), shown);
  }
  EXPECT_EQ(eng().activeSceneName(), "SceneMenu");
}

// Pack 1 has three levels, so three steps from its first level end on level 1 of pack 2, which the
// save must then hold.
TEST_F(StandInMenu, PlayStoresTheSelectionAndOpensTheGame) {
  Open();
  Tap("NextLevel");
  Tap("NextLevel");
  Tap("NextLevel");
  Tap("Play");
  EXPECT_EQ(eng().activeSceneName(), "SceneGame");
  GameSaveState& save = GameSaveState::Instance();
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  EXPECT_EQ(save.currentLevelPack(), 2);
  EXPECT_EQ(save.currentGameLevel(), 1);
}

TEST_F(StandInMenu, StartTakesTheBackKeyAndClearsTheReturnFlags) {
  GameSaveState& save = GameSaveState::Instance();
  // Both flags and the dialog are set before Open, so the checks below show that the menu's start
  // cleared them.
  save.SetBackToLevelSelect();
  save.SetBackToLevelPackSelect();
  UIHelpers::CurrentDialogActive = UIHelpers::CurrentDialog::GamePause;  // left over by the game
  Open();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::None);
  EXPECT_FALSE(save.CheckAndClearReturnToLevelSelect());
  EXPECT_FALSE(save.CheckAndClearReturnToLevelPackSelect());
  // Checked before the key press, so the quit request that follows can come only from the back
  // key.
  EXPECT_FALSE(eng().quitRequested());
  Frame(true);
  EXPECT_TRUE(eng().quitRequested());
}

TEST_F(StandInMenu, ASelectionOutsideTheCatalogueStartsTheThemeOver) {
  GameSaveState& save = GameSaveState::Instance();
  (void)save.CurrentGameTheme();
  save.currentLevelPack(1);
  // Pack 1 holds levels 1 to 3. Level 4 leads neither to pack 2 nor back to level 3, but to the
  // theme's first level.
  save.currentGameLevel(4);  // past the last level, as after finishing a pack
  Open();
  EXPECT_EQ(Shown(), "CLASSIC / ORIGIN / Level 1");
}

}  // namespace

namespace {

// Runs on the repository's own assets, with nothing written or replaced. Level counts can change
// there, so the expected numbers come from LevelPackManager.
class ShippedMenu : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    GlobalSettings::ResetForTests();
    GameSaveState::ResetForTests();
    LevelPackManager::ResetForTests();
    StartEngine(testing_support::RepoAssets());
    RegisterMenuComponents(eng().registry());
    GameLanguage::SetSelectedLanguage(Language::English);
  }
  void TearDown() override {
    LevelPackManager::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(ShippedMenu, TheSceneLoadsOverTheShippedLevels) {
  eng().LoadSceneNow("SceneMenu");
  // The first frame runs the menu's start steps, so the selection is in place before StepLevel is
  // called directly.
  eng().input().BeginFrame();
  eng().Frame(1.0f / 60.0f);
  MenuPlaceholder* menu = eng().activeScene()->FindObjectOfType<MenuPlaceholder>();
  ASSERT_NE(menu, nullptr);
  menu->StepLevel(-1);  // wraps to the theme's last level
  EXPECT_EQ(menu->pack, LevelPackManager::Instance().GetNumberOfPacks(GameTheme::Normal));
  EXPECT_EQ(menu->level, LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, menu->pack)->MaxLevels());
  // A theme without levels would also show level 1, so a higher last level proves that the shipped
  // level files were found.
  EXPECT_GT(menu->level, 1);
}

}  // namespace
