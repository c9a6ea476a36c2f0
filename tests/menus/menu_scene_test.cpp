// The shipped splash and menu scenes, headless: the splash hands over to the menu; the turntable's
// arrows, flicks and taps; the pack list and level grid; locked packs; returns from the game; the
// back-key chain.
#include "tests/menus/menu_scene.h"

#include <fstream>

#include "engine/app/application.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "levels/android_redirect_scene.h"
#include "menus/level_button.h"
#include "menus/pack_button.h"
#include "rewards/shops/shop_game_ui_keys.h"

namespace {

using menu_testing::MenuScene;
using D = UIHelpers::CurrentDialog;

class MenuSceneTest : public ::testing::Test {
 protected:
  testing_support::TempDir data;
  MenuScene m{data.str()};
};

TEST_F(MenuSceneTest, TheSplashFadesInTheMarkThenOpensTheMenu) {
  m.eng().LoadSceneNow("SceneSplash");
  m.Frame();
  EXPECT_FLOAT_EQ(m.eng().time().maximumDeltaTime, 0.1f);
  EXPECT_EQ(m.eng().time().targetFrameRate, 60);
  EXPECT_FLOAT_EQ(GlobalSettings::adCooldownTimer, 100.0f);
  {
    // Analytics started with the launch: its start line is the first of the file.
    std::ifstream file(data.path() / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(file, first));
    EXPECT_NE(first.find("\"start\""), std::string::npos) << first;
  }
  auto alpha = [&] { return m.Find("Mark")->GetComponent<engine::Renderer>()->material().color.a; };
  EXPECT_EQ(alpha(), 0.0f);
  m.Step(10);  // past the 0.1 s wait, part of the 0.25 s fade
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_LT(alpha(), 1.0f);
  m.Step(20);
  EXPECT_EQ(alpha(), 1.0f);
  m.Step(50);  // held for a second
  EXPECT_EQ(m.scene(), "SceneSplash");
  m.Step(15);
  EXPECT_EQ(m.scene(), "SceneMenu");
}

TEST_F(MenuSceneTest, ALowTierDeviceStartsStraightIntoTheMenuAndTheLoadingSceneDefaultsToIt) {
  GlobalSettings::AndroidPerformanceQuality(AndroidPerformanceQuality::Low);
  EXPECT_FALSE(GlobalSettings::DemoMode);
  EXPECT_FALSE(GlobalSettings::DemoCaptureMode);
  m.eng().LoadSceneNow("SceneSplash");
  const int loads = m.eng().sceneLoadCount();
  for (int i = 0; i < 100 && m.scene() == "SceneSplash"; ++i) m.Frame();
  // One load, straight to the menu: start-up never stops over in the loading scene.
  EXPECT_EQ(m.scene(), "SceneMenu");
  EXPECT_EQ(m.eng().sceneLoadCount(), loads + 1);
  // Nothing asked for a stop-over yet: the loading scene goes to the menu by itself.
  m.eng().LoadSceneNow("SceneAndroidRedirect");
  m.Frame();
  EXPECT_EQ(m.scene(), "SceneMenu");
}

// The loading scene asks for its scene once: a later request made during its stay stands.
TEST_F(MenuSceneTest, TheLoadingSceneAsksForItsSceneOnlyOnce) {
  m.eng().LoadSceneNow("SceneAndroidRedirect");
  m.eng().activeScene()->FindObjectOfType<AndroidRedirectScene>()->Update();  // asks for the menu
  m.eng().LoadScene("SceneSplash");
  m.Frame();  // the loading scene's next step asks for nothing more
  EXPECT_EQ(m.scene(), "SceneSplash");
}

TEST_F(MenuSceneTest, TheSplashHidesTheBannerBeforeItLeaves) {
  m.eng().LoadSceneNow("SceneSplash");
  for (int i = 0; i < 100 && m.scene() == "SceneSplash"; ++i) {
    EXPECT_FALSE(m.Logged("Banner hidden"));
    m.Frame();
  }
  // The menu is loaded but has not started: only the splash can have hidden it.
  ASSERT_EQ(m.scene(), "SceneMenu");
  EXPECT_TRUE(m.Logged("Banner hidden"));
}

TEST_F(MenuSceneTest, TheArrowsStepThroughTheThemesInTurntableOrderAndStopAtTheEnds) {
  m.Open();
  GameSaveState& save = GameSaveState::Instance();
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  m.Tap("ThemeLeftArrow");  // already at the first board
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  const GameTheme order[] = {GameTheme::Temple, GameTheme::Car, GameTheme::Multi, GameTheme::Ice, GameTheme::Ice};
  for (GameTheme t : order) {
    m.Tap("ThemeRightArrow");
    EXPECT_EQ(save.CurrentGameTheme(), t);
  }
  EXPECT_EQ(m.Find("TurntableUI/ThemeTitle")->GetComponent<engine::SdfText>()->text, "ICE");
  // Every pack of Ice is locked: the padlock stands where the play button was.
  EXPECT_TRUE(m.Active("TurntableUI/ThemePadlock"));
  EXPECT_FALSE(m.Active("TurntableUI/ThemePlay"));
  m.Tap("ThemeLeftArrow");
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Multi);
}

TEST_F(MenuSceneTest, AFlickStepsOneBoardAndALongDragStepsOnEachFullWidthRatio) {
  m.Open();
  GameSaveState& save = GameSaveState::Instance();
  m.DragAcross(0.6f, 0.45f, 3);  // a short flick to the left brings the next board in
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Temple);
  m.DragAcross(0.45f, 0.6f, 3);  // and back
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  m.DragAcross(0.9f, 0.05f, 12);  // 85 % of the width: one step at 50 %, the release flicks another
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Car);
  m.DragAcross(0.5f, 0.505f, 2);  // under 1 % of the width: nothing
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Car);
}

TEST_F(MenuSceneTest, TappingTheBoardOpensItsPackListAndAPackOpensItsLevelGrid) {
  m.Open();
  m.Tap("Turntable/Board1(Clone)");
  ASSERT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackAndLevelSelect);
  LevelSelectMenu& lists = m.lists();
  EXPECT_EQ(lists.numActivePackButtons, 6);
  EXPECT_FALSE(lists.showingLevels);
  EXPECT_EQ(m.Find("LevelSelectPanel/ListTitle")->GetComponent<engine::SdfText>()->text, "CLASSIC");
  m.Step(30);  // the slide in and the press cooldown
  m.Tap("PackButton1");
  ASSERT_TRUE(lists.showingLevels);
  EXPECT_EQ(lists.numActiveButtons, 40);
  EXPECT_EQ(m.Find("LevelSelectPanel/ListTitle")->GetComponent<engine::SdfText>()->text, "ORIGIN");
  EXPECT_FALSE(lists.LevelIsLocked(0));
  EXPECT_TRUE(lists.LevelIsLocked(1));
  m.Step(30);
  m.Tap("LevelButton2");  // closed: nothing
  EXPECT_EQ(m.scene(), "SceneMenu");
  EXPECT_FALSE(m.eng().sceneLoadPending());
  GlobalSettings::lastMusicPlayPosition = 12345;  // as a visit to the gift scene leaves it
  m.Tap("LevelButton1", 1);
  EXPECT_EQ(m.scene(), "SceneGame");
  GameSaveState& save = GameSaveState::Instance();
  EXPECT_EQ(save.CurrentGameTheme(), GameTheme::Normal);
  EXPECT_EQ(save.currentLevelPack(), 1);
  EXPECT_EQ(save.currentGameLevel(), 1);
  EXPECT_EQ(GlobalSettings::lastMusicPlayPosition, 0);
}

TEST_F(MenuSceneTest, AStoredCurrentLevelBelowOneStillOpensTheFirstLevel) {
  m.store().SetInt("qz2curLevel1_1", -3);
  m.Open();
  m.Tap("Turntable/Board1(Clone)");
  m.Step(30);
  m.Tap("PackButton1");
  ASSERT_TRUE(m.lists().showingLevels);
  EXPECT_FALSE(m.lists().LevelIsLocked(0));
  EXPECT_TRUE(m.lists().LevelIsLocked(1));
  m.Step(30);
  m.Tap("LevelButton1", 1);
  EXPECT_EQ(m.scene(), "SceneGame");
}

TEST_F(MenuSceneTest, OnALowTierDeviceALevelStartsThroughTheLoadingScene) {
  GlobalSettings::AndroidPerformanceQuality(AndroidPerformanceQuality::Low);
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("PackButton1");
  m.Step(30);
  m.Tap("LevelButton1", 0);
  EXPECT_EQ(m.scene(), "SceneAndroidRedirect");
  m.Frame();
  EXPECT_EQ(m.scene(), "SceneGame");
}

TEST_F(MenuSceneTest, ThePlayButtonOpensTheCurrentThemeAndTheBackKeyChainEndsInQuit) {
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  ASSERT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  m.Step(30);
  m.Tap("PackButton1");
  ASSERT_TRUE(m.lists().showingLevels);
  m.Back();
  EXPECT_FALSE(m.lists().showingLevels);
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  EXPECT_TRUE(m.menu().levelBackButtonGreyedOut);
  m.Step(20);
  EXPECT_FALSE(m.menu().levelBackButtonGreyedOut);
  m.Back();
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  EXPECT_TRUE(m.Active("TurntableUI"));
  EXPECT_FALSE(m.eng().quitRequested());
  m.Step(20);  // the back key re-arms
  m.Back();
  EXPECT_TRUE(m.eng().quitRequested());
}

TEST_F(MenuSceneTest, TappingASideBoardMakesItsThemeCurrentBeforeItsPackListOpens) {
  m.Open();
  m.Step(30);  // boards settle on their places
  const engine::Camera& cam = *m.Find("TurntableCamera")->GetComponent<engine::Camera>();
  // Temple waits 10 units to the right; its near edge shows at the screen's right side.
  MenuBoardTheme* temple = m.turntable().GetGameThemeBoard(1);
  ASSERT_EQ(temple->gameTheme, GameTheme::Temple);
  glm::vec3 p = temple->transform().position();
  for (float t = 0.0f; t < 2.5f && cam.WorldToViewportPoint(p).x > 0.97f; t += 0.05f) p.x -= 0.05f;
  ASSERT_LT(cam.WorldToViewportPoint(p).x, 0.98f);
  m.TapWorld(cam, p);
  ASSERT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Temple);
  EXPECT_EQ(m.turntable().curBoardIndex, 1);
  EXPECT_EQ(m.lists().numActivePackButtons, 4);
  // A press in the list is a Temple pack: the locked dialog shows Temple 1.
  m.Step(30);
  m.Tap("PackButton1");
  EXPECT_TRUE(m.dialog().isOnScreen);
  ASSERT_NE(m.dialog().levelPack, nullptr);
  EXPECT_EQ(m.dialog().levelPack->GameTheme, GameTheme::Temple);
}

class LockedPack : public MenuSceneTest {
 protected:
  ShopGameUIKeys& keyShop() { return *m.Find("Cards/KeyShop")->GetComponent<ShopGameUIKeys>(); }
  void OpenPackList(int keys) {
    GameSaveState::Instance().SetCurrentKeys(keys);
    m.Open();
    m.Tap("TurntableUI/ThemePlay");
    m.Step(30);
    m.Tap("PackButton2");  // Normal 2 costs 9 keys
    m.Step(5);
  }
};

TEST_F(LockedPack, EnoughKeysUnlockItWithAFlushedWriteAndOpenItsGrid) {
  OpenPackList(12);
  LevelPackPurchaseUI& d = m.dialog();
  ASSERT_TRUE(d.isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackLockedDialog);
  EXPECT_TRUE(m.Logged("Analytics event: lockedPackPopup {pack: 2, theme: 1, themePackID: 10200}"));
  EXPECT_EQ(m.Find("LockedPackDialog/Title")->GetComponent<engine::SdfText>()->text, "RANGE");
  EXPECT_EQ(m.Find("LockedPackDialog/Unlock/Cost")->GetComponent<engine::TextMesh>()->text, "9");
  m.Tap("LockedPackDialog/Unlock", 1);
  EXPECT_TRUE(d.isPlayingUnlockAnim);
  EXPECT_TRUE(m.Logged("Analytics event: packUnlockedWithKeys {pack: 2, theme: 1, themePackID: 10200}"));
  {
    // Another reader of the file sees the paid keys and the open pack: the write was flushed.
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    EXPECT_EQ(disk.GetInt("quenza2_keys"), 3);
    EXPECT_EQ(disk.GetInt("qz2lplcked1_2", 1), 0);
  }
  m.Back();  // the back key does nothing while the keys fly
  EXPECT_TRUE(d.isOnScreen);
  m.Step(150);  // nine keys land, the padlock opens for a second, the grid takes over
  EXPECT_FALSE(d.isOnScreen);
  EXPECT_TRUE(m.lists().showingLevels);
  EXPECT_EQ(GameSaveState::Instance().currentLevelPack(), 2);
  EXPECT_EQ(m.Find("LockedPackDialog/KeyCounter/Count")->GetComponent<engine::SdfText>()->text, "3");
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackAndLevelSelect);
  EXPECT_FALSE(keyShop().isOnScreen);
}

TEST_F(LockedPack, TooFewKeysAskForTheKeyShopOfThatPack) {
  OpenPackList(2);
  m.Tap("LockedPackDialog/Unlock", 20);
  EXPECT_TRUE(keyShop().isOnScreen);
  EXPECT_EQ(keyShop().gameTheme, GameTheme::Normal);
  EXPECT_EQ(keyShop().gamePack, 2);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuKeyShop);
  EXPECT_FALSE(m.dialog().isOnScreen);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 2);
  // The shop closes without keys: the dialog comes back.
  m.Tap("Cards/KeyShop/Back");
  EXPECT_FALSE(keyShop().isOnScreen);
  EXPECT_TRUE(m.dialog().isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackLockedDialog);
}

TEST_F(LockedPack, PreviewPlaysLevelOneUnpaidAndTheMenuReopensTheDialog) {
  OpenPackList(12);
  m.Tap("LockedPackDialog/Preview", 0);
  EXPECT_EQ(m.scene(), "SceneGame");
  EXPECT_TRUE(GlobalSettings::PreviewMode);
  EXPECT_EQ(GameSaveState::Instance().currentGameLevel(), 1);
  EXPECT_EQ(GameSaveState::Instance().currentLevelPack(), 2);
  EXPECT_EQ(GameSaveState::Instance().GetCurrentKeys(), 12);
  // The pause card's way back raises the level-grid flag; the preview return wins and clears it.
  GameSaveState::Instance().SetBackToLevelSelect();
  m.Open();
  m.Step(2);
  EXPECT_FALSE(GlobalSettings::PreviewMode);
  EXPECT_TRUE(m.dialog().isOnScreen);
  EXPECT_EQ(m.dialog().levelPack->PackNumber, 2);
  EXPECT_FALSE(GameSaveState::Instance().CheckAndClearReturnToLevelSelect());
}

TEST_F(MenuSceneTest, ReturnFlagsAreAllClearedWhenOneIsConsumed) {
  GameSaveState& save = GameSaveState::Instance();
  save.SetBackToLevelSelect();
  save.SetBackToLevelPackSelect();
  m.Open();
  m.Step(2);
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  EXPECT_FALSE(m.lists().showingLevels);  // the pack list won
  // The next visit (the game quit from its own menu, say) starts at the turntable.
  m.Open();
  m.Step(2);
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
}

TEST_F(MenuSceneTest, AWonLevelReturnsToItsPacksGridWithTheNewStars) {
  // Normal 1-2 played through the real play scene: one slide wins it with three stars.
  GameSaveState& save = GameSaveState::Instance();
  (void)save.CurrentGameTheme();
  save.currentLevelPack(1);
  save.currentGameLevel(2);
  m.store().SetInt("qz2curLevel1_1", 2);
  m.eng().LoadSceneNow("SceneGame");
  m.Frame();
  m.Step(90);  // the camera flies in
  m.Play("1 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n", 300);
  ASSERT_EQ(m.store().GetInt("qz2stars_1_1_2"), 3);
  m.Tap("Main Camera/Cards/ResultCard/Buttons/Menu", 3);
  ASSERT_EQ(m.scene(), "SceneMenu");
  m.Step(30);
  LevelSelectMenu& lists = m.lists();
  ASSERT_TRUE(lists.showingLevels);
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  const LevelButton& two = *lists.levelButtons[1];
  EXPECT_TRUE(two.star3->activeSelf());
  EXPECT_FALSE(two.starInactive3->activeSelf());
  EXPECT_FALSE(lists.LevelIsLocked(2));  // level 3 opened by the win
}

TEST_F(MenuSceneTest, APressOnAClosedLevelLeavesNoTintForTheNextGrid) {
  m.store().SetInt("qz2lplcked1_2", 0);
  m.store().SetInt("qz2curLevel1_2", 3);
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("PackButton1");
  m.Step(30);
  m.Tap("LevelButton2");  // closed in pack 1
  ASSERT_EQ(m.scene(), "SceneMenu");
  m.Back();
  m.Step(30);
  m.Tap("PackButton2");
  ASSERT_TRUE(m.lists().showingLevels);
  ASSERT_FALSE(m.lists().LevelIsLocked(1));  // open in pack 2
  engine::GameObject* face = m.lists().levelButtons[1]->UnlockedBackground(GameTheme::Normal);
  ASSERT_TRUE(face->activeSelf());
  EXPECT_NE(face->GetComponent<engine::Renderer>()->material().color, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
}

// A press held over the switch to a list, released on one of its buttons once the cooldown is
// spent (as after one long frame on a slow window): the release is not a press on the list.
class HeldPress : public MenuSceneTest {
 protected:
  std::string At(const std::string& object) {
    const auto p = engine::ObjectOnScreen(m.eng(), object);
    EXPECT_TRUE(p) << object;
    return p ? std::to_string(p->x) + " " + std::to_string(m.eng().screenHeight() - p->y) : "0 0";
  }
  void HoldAcrossSwitch(const std::string& from, const std::string& releaseOn) {
    m.Play("1 down " + At(from) + "\n", 30);
    m.Play("1 up " + At(releaseOn) + "\n", 5);
  }
};

TEST_F(HeldPress, ThePlayButtonsReleaseOverAPackOpensNothing) {
  m.Open();
  HoldAcrossSwitch("TurntableUI/ThemePlay", "PackButton1");
  ASSERT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);
  EXPECT_FALSE(m.lists().showingLevels);
  m.Tap("PackButton1");  // a press of its own still opens it
  EXPECT_TRUE(m.lists().showingLevels);
}

TEST_F(HeldPress, TheLockedDialogsCloseReleasedOverAPackDoesNotReopenIt) {
  GameSaveState::Instance().SetCurrentKeys(12);
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("PackButton2");
  m.Step(30);
  ASSERT_TRUE(m.dialog().isOnScreen);
  HoldAcrossSwitch("LockedPackDialog/Close", "PackButton2");
  EXPECT_FALSE(m.dialog().isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackAndLevelSelect);
}

}  // namespace
