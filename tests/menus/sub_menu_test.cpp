// Sub-menus of theme select on the shipped menu: opening one moves the turntable and the button row
// away and owns the back key; closing brings both back and blocks the pointer for a moment.
#include "tests/menus/menu_scene.h"

#include "menus/menu_dialogs.h"

namespace {

using menu_testing::MenuScene;
using D = UIHelpers::CurrentDialog;

// A button row whose every press lands on one chosen button, counting shows and hides.
class RecordingRow : public engine::Component, public MenuButtonRow {
 public:
  MenuRowButton pressed = MenuRowButton::None;
  int shown = 0, hidden = 0;
  MenuRowButton Hit(const engine::Camera&) const override { return pressed; }
  void Show() override { ++shown; }
  void Hide() override { ++hidden; }
};

class HeldDialogs : public engine::Component, public MenuDialogs {
 public:
  int hintShop = 0, ratePrompt = 0;
  void OpenHintShop(MenuController&) override { ++hintShop; }
  void OpenRatePrompt(MenuController&) override { ++ratePrompt; }
};

class SubMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    m.Open([&](engine::Scene& s) {
      engine::GameObject& o = s.CreateObject("PlugIns");
      row = o.AddComponent<RecordingRow>();
      dialogs = o.AddComponent<HeldDialogs>();
    });
  }
  // A press on empty screen, which the row claims for its chosen button.
  void PressRow(MenuRowButton b) {
    row->pressed = b;
    m.Play("1 down 540 300\n2 up 540 300\n");
    row->pressed = MenuRowButton::None;
  }
  testing_support::TempDir data;
  MenuScene m{data.str()};
  RecordingRow* row = nullptr;
  HeldDialogs* dialogs = nullptr;
};

TEST_F(SubMenus, TheHintShopTakesTheTurntableAwayAndClosingBringsItBackAfterAPause) {
  PressRow(MenuRowButton::Shop);
  EXPECT_EQ(dialogs->hintShop, 1);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuHintShop);
  EXPECT_TRUE(m.menu().showingSubMenu);
  EXPECT_FALSE(m.turntable().isBoardActive);
  EXPECT_FALSE(m.Active("TurntableUI"));
  EXPECT_EQ(row->hidden, 1);
  m.Back();  // the shop owns the back key: the menu does not quit
  EXPECT_FALSE(m.eng().quitRequested());

  UIHelpers::CurrentDialogActive = D::None;  // the shop hands the back key back as it closes
  m.menu().MoveThemeSelectIn(0.3f);
  EXPECT_TRUE(m.turntable().isBoardActive);
  EXPECT_TRUE(m.Active("TurntableUI"));
  EXPECT_EQ(row->shown, 1);
  EXPECT_FALSE(m.menu().showingSubMenu);
  m.Tap("ThemeRightArrow");  // within 0.3 s: ignored
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Normal);
  m.Step(20);
  m.Tap("ThemeRightArrow");
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Temple);
}

TEST_F(SubMenus, TheRatePromptLeavesThePanelAndTheDialogValueAndTheBackKeyDoesNotQuit) {
  PressRow(MenuRowButton::Ratings);
  EXPECT_EQ(dialogs->ratePrompt, 1);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None);
  EXPECT_TRUE(m.menu().showingSubMenu);
  EXPECT_FALSE(m.menu().movingThemeSelect);  // the panel and arrows stayed
  EXPECT_FALSE(m.turntable().isBoardActive);
  m.Back();
  EXPECT_FALSE(m.eng().quitRequested());
  m.menu().MoveThemeSelectIn(0.7f);
  m.Step(30);  // 0.5 s: still blocked
  m.Tap("ThemeRightArrow");
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Normal);
  m.Step(20);
  m.Back();
  EXPECT_TRUE(m.eng().quitRequested());
}

}  // namespace
