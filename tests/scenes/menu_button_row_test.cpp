// Theme select's button row on its own scene: the gift button's states over the time left, its
// pop-in and wiggle, the layout by device tier, the sign-in tint and the dialogs the row opens.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "levels/global_settings.h"
#include "menus/menu_button_row_ui.h"
#include "menus/rate_prompt.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/settings_menu_ui.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;
using Clock = std::chrono::system_clock;

const Clock::time_point kNow{std::chrono::seconds(1767000000)};

class MenuRow : public ::testing::Test {
 protected:
  // Opens the row's scene with the next gift that many seconds away; the first run is over
  // unless asked.
  void Open(GameScene& g, int secondsToGift, bool firstRun = false) {
    // The last gift was taken a day minus that long ago.
    const Clock::time_point taken = kNow - std::chrono::seconds(86400 - secondsToGift);
    g.eng().clock().SetOverride([taken] { return taken; });
    GlobalSettings::SetLastTimeMysteryBoxShown();
    g.eng().clock().SetOverride([] { return kNow; });
    if (!firstRun) g.store().SetInt("quenza2_firstRun", 1);
    g.eng().LoadSceneNow("MenuButtonRow");
    g.Frame();
  }
  MenuButtonRowUI& Row(GameScene& g) { return *g.eng().activeScene()->FindObjectOfType<MenuButtonRowUI>(); }
  engine::GameObject& Obj(GameScene& g, const std::string& path) { return *g.eng().activeScene()->Find(path); }
  void Tap(GameScene& g, const std::string& path) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(Obj(g, path).transform().position());
    engine::Input& in = g.eng().input();
    in.BeginFrame();
    in.PointerDown({s.x, s.y});
    g.eng().Frame(1.0f / 60.0f);
    in.BeginFrame();
    in.PointerUp({s.x, s.y});
    g.eng().Frame(1.0f / 60.0f);
  }
  TempDir data;
};

TEST_F(MenuRow, GiftButtonFollowsTheTimeLeft) {
  const struct {
    int secondsLeft;
    bool firstRun;
    bool shown;
    bool exclamation;
    const char* text;  // nullptr: the countdown text
  } cases[] = {
      {0, true, false, false, ""},           // the first visit keeps it hidden, due or not
      {14401, false, false, false, ""},      // more than four hours to wait
      {14400, false, true, false, nullptr},  // four hours: the countdown
      {100, false, true, false, nullptr},
      {0, false, true, true, ""},  // due: the exclamation mark instead of a time
  };
  for (const auto& c : cases) {
    TempDir dir;
    GameScene g(dir.str());
    Open(g, c.secondsLeft, c.firstRun);
    const std::string what = std::to_string(c.secondsLeft) + (c.firstRun ? " first run" : "");
    EXPECT_EQ(Obj(g, "Gift").activeSelf(), c.shown) << what;
    EXPECT_EQ(Obj(g, "GiftTime").activeSelf(), c.shown) << what;
    EXPECT_EQ(Obj(g, "Gift/Exclamation").activeSelf(), c.exclamation) << what;
    if (c.shown) {
      EXPECT_EQ(Obj(g, "GiftTime").GetComponent<engine::SdfText>()->text,
                c.text ? c.text : GlobalSettings::GetTimeLeftString())
          << what;
    }
  }
}

TEST_F(MenuRow, ADueGiftPopsItsMarkInThenWigglesEveryOtherSecond) {
  GameScene g(data.str());
  Open(g, 0);
  engine::Transform& mark = Obj(g, "Gift/Exclamation").transform();
  engine::Transform& gift = Obj(g, "Gift").transform();
  const glm::quat rest = gift.rotation();
  EXPECT_LT(mark.localScale.x, 0.2f);
  g.Step(20);
  EXPECT_FLOAT_EQ(mark.localScale.x, Row(g).exclamationOrigScale.x);
  g.Step(30);  // still in the first second's rest
  EXPECT_NEAR(glm::angle(gift.rotation() * glm::inverse(rest)), 0.0f, 1e-4f);
  g.Step(40);  // half-way through the wiggle
  EXPECT_GT(glm::angle(gift.rotation() * glm::inverse(rest)), 1e-3f);
  g.Step(40);
  EXPECT_NEAR(glm::angle(gift.rotation() * glm::inverse(rest)), 0.0f, 1e-4f);
}

TEST_F(MenuRow, LayoutFollowsTheDeviceTier) {
  for (auto tier : {AndroidPerformanceQuality::Low, AndroidPerformanceQuality::High}) {
    TempDir dir;
    GameScene g(dir.str());
    GlobalSettings::AndroidPerformanceQuality(tier);
    Open(g, 100);
    const float ratings = Obj(g, "Ratings").transform().position().x;
    const float settings = Obj(g, "Settings").transform().position().x;
    const float shop = Obj(g, "Shop").transform().position().x;
    if (tier == AndroidPerformanceQuality::Low) {
      EXPECT_FALSE(Obj(g, "Achievements").activeSelf());
      EXPECT_NEAR(ratings, 0.0f, 1e-3f);  // centred on the screen
      EXPECT_NEAR(settings - ratings, 1.4f, 1e-3f);
      EXPECT_NEAR(ratings - shop, 1.4f, 1e-3f);
    } else {
      EXPECT_TRUE(Obj(g, "Achievements").activeSelf());
      EXPECT_NEAR(ratings, 0.7f, 1e-3f);  // the scene's places
      EXPECT_NEAR(shop, -2.1f, 1e-3f);
    }
    EXPECT_FALSE(Obj(g, "AchievementsIOS").activeSelf());
  }
}

TEST_F(MenuRow, SignInTintsTheAchievementsButtonAndASignOutTurnsAutoSignInOff) {
  GameScene g(data.str());
  GlobalSettings::AndroidPerformanceQuality(AndroidPerformanceQuality::High);
  Open(g, 100);
  MenuButtonRowUI& row = Row(g);
  bool signedIn = true;
  row.gameServices.isAuthenticated = [&] { return signedIn; };
  engine::Transform* button = &Obj(g, "Achievements").transform();
  row.OnAndroidPlayerAuthenticated(true);
  EXPECT_EQ(ButtonColour(button), row.achievementButtonActiveColor);
  EXPECT_TRUE(GlobalSettings::AutoGamePlayServicesLogin());
  signedIn = false;
  g.Step(50);
  EXPECT_TRUE(GlobalSettings::AutoGamePlayServicesLogin());  // the poll runs once a second
  g.Step(20);
  EXPECT_FALSE(GlobalSettings::AutoGamePlayServicesLogin());
  EXPECT_EQ(ButtonColour(button), row.achievementButtonInactiveColor);
}

TEST_F(MenuRow, RatingsOpensTheShortPromptAndClosingItBringsTheRowBack) {
  GameScene g(data.str());
  Open(g, 100);
  Tap(g, "Ratings");
  RateMePrompt& prompt = *Obj(g, "RatePrompt").GetComponent<RateMePrompt>();
  EXPECT_TRUE(prompt.IsShowing());
  EXPECT_EQ(prompt.rateMeStage, RateMePrompt::RateMeStage::FastDialog);
  EXPECT_FALSE(Obj(g, "Ratings").activeSelf());
  EXPECT_FALSE(Obj(g, "Gift").activeSelf());
  g.Step(20);
  g.PressBack();
  g.Step(2);
  EXPECT_FALSE(prompt.IsShowing());
  EXPECT_TRUE(Obj(g, "Ratings").activeSelf());
  EXPECT_TRUE(Obj(g, "Gift").activeSelf());
  // Input waits 0.7 s after the prompt: a tap at once does nothing.
  Tap(g, "Settings");
  EXPECT_FALSE(Obj(g, "SettingsCard").GetComponent<SettingsMenuUI>()->isOnScreen);
  g.Step(45);
  Tap(g, "Settings");
  EXPECT_TRUE(Obj(g, "SettingsCard").GetComponent<SettingsMenuUI>()->isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::MenuSettings);
}

// In the menu the settings dialog brings its own overlay, keeps it under the language dialog and
// takes it away on close: nothing is left to swallow taps.
TEST_F(MenuRow, MenuSettingsAndLanguageLeaveNoOverlayBehind) {
  GameScene g(data.str());
  Open(g, 100);
  Tap(g, "Settings");
  g.Step(20);
  Tap(g, "SettingsCard/Language");
  g.Step(20);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::MenuLanguage);
  g.PressBack();
  g.Step(20);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::MenuSettings);
  Tap(g, "SettingsCard/Close");
  g.Step(40);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::None);
  EXPECT_TRUE(Obj(g, "Settings").activeSelf());
  engine::GameObject& overlay = Obj(g, "DarkOverlay");
  EXPECT_FALSE(overlay.activeInHierarchy() && overlay.GetComponent<DarkOverlay>()->isShowing);
}

}  // namespace
