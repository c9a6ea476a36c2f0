// The theme boards on the shipped menu leave nothing behind: none is drawn while the pack list, a
// sub-menu or the achievements list covers theme select, and all come back with theme select.
#include "tests/menus/menu_scene.h"

#include "platform/achievements/achievements_list.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/achievements/game_services.h"
#include "platform/device/vk_utils.h"

namespace {

using menu_testing::MenuScene;

class TurntableLeftovers : public menu_testing::LocalAccountTest {
 protected:

  // The boards the turntable camera would draw.
  int BoardsDrawn() {
    int n = 0;
    MenuTurntable& t = m.turntable();
    for (int i = 0; i < t.BoardCount(); ++i)
      if (t.GetGameThemeBoard(i)->gameObject().activeInHierarchy()) ++n;
    return n;
  }

  testing_support::TempDir data;
  MenuScene m{data.str()};
};

TEST_F(TurntableLeftovers, NoBoardIsLeftBesideThePackListASubMenuOrTheAchievementsList) {
  m.store().SetInt("quenza2_firstRun", 1);
  m.Open();
  m.Tap("ThemeRightArrow", 30);  // Temple: the Normal board now waits on the left
  ASSERT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Temple);
  EXPECT_EQ(BoardsDrawn(), 5);

  const struct {
    const char* what;
    const char* open;
  } covers[] = {{"pack list", "Turntable/Board4(Clone)"}, {"hint shop", "ShopButton"}, {"settings", "SettingsButton"}};
  for (const auto& c : covers) {
    SCOPED_TRACE(c.what);
    m.Tap(c.open, 30);
    EXPECT_EQ(BoardsDrawn(), 0);
    m.Back(40);
    ASSERT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
    EXPECT_FALSE(m.menu().showingSubMenu);
    EXPECT_EQ(BoardsDrawn(), 5);
  }

  m.Tap("AchievementsButton");  // signs in
  m.Tap("AchievementsButton");
  ASSERT_NE(AchievementsList::Showing(), nullptr);
  m.Step(1);
  EXPECT_EQ(BoardsDrawn(), 0);
  m.Back(2);
  ASSERT_EQ(AchievementsList::Showing(), nullptr);
  EXPECT_EQ(BoardsDrawn(), 5);
}

}  // namespace
