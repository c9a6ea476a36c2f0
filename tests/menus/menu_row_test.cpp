// Theme select's button row on the shipped menu: each button opens its dialog, which closes back to
// theme select; the hint shop offline, the key counter's key shop and the back key, the gift
// button's states and its scene, settings that persist, the achievements list and the frame-rate
// probe the menu starts.
#include "tests/menus/menu_scene.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "menus/menu_button_row_ui.h"
#include "menus/rate_prompt.h"
#include "platform/achievements/achievements_list.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/achievements/game_services.h"
#include "platform/alerts/alert_dialog_util.h"
#include "platform/device/android_device_performance.h"
#include "platform/device/vk_utils.h"
#include "play/button_tint.h"
#include "play/dark_overlay.h"
#include "play/settings_menu_ui.h"
#include "play/shop_game_ui.h"
#include "rewards/shops/shop_game_ui_keys.h"

namespace {

using menu_testing::MenuScene;
using D = UIHelpers::CurrentDialog;
using Clock = std::chrono::system_clock;

const Clock::time_point kNow{std::chrono::seconds(1767000000)};

class MenuRow : public menu_testing::LocalAccountTest {
 protected:

  // Opens the menu on a device of that tier with the next gift that many seconds away; the first
  // run is over unless asked.
  void Open(int secondsToGift = 100, bool firstRun = false,
            AndroidPerformanceQuality tier = AndroidPerformanceQuality::High) {
    const Clock::time_point taken = kNow - std::chrono::seconds(86400 - secondsToGift);
    m.eng().clock().SetOverride([taken] { return taken; });
    GlobalSettings::SetLastTimeMysteryBoxShown();
    m.eng().clock().SetOverride([] { return kNow; });
    if (!firstRun) m.store().SetInt("quenza2_firstRun", 1);
    GlobalSettings::AndroidPerformanceQuality(tier);
    m.Open();
  }
  template <class T>
  T& Get(const std::string& path) {
    return *m.Find(path)->GetComponent<T>();
  }
  std::string Text(const std::string& path) { return Get<engine::SdfText>(path).text; }
  bool DialogUp(const std::string& card) {
    if (card == "RatePrompt") return Get<RateMePrompt>(card).IsShowing();
    if (card == "SettingsCard") return Get<SettingsMenuUI>(card).isOnScreen;
    return Get<ShopGameUI>(card).isOnScreen;
  }
  bool OverlayShowing() {
    engine::GameObject* o = m.Find("DarkOverlay");
    return o->activeInHierarchy() && o->GetComponent<DarkOverlay>()->isShowing;
  }
  bool Stored(const std::string& key, int value) {
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    return disk.GetInt(key, -1) == value;
  }

  testing_support::TempDir data;
  MenuScene m{data.str()};
};

// Every sub-menu of the row, closed by its own button and by the back key.
TEST_F(MenuRow, EachButtonOpensItsDialogWhichClosesBackToThemeSelect) {
  const struct {
    const char* button;
    const char* card;
    D dialog;
    const char* close;
    float blockSeconds;
  } cases[] = {
      {"ShopButton", "Cards/HintShop", D::MenuHintShop, "Cards/HintShop/Back", 0.3f},
      {"SettingsButton", "SettingsCard", D::MenuSettings, "SettingsCard/Close", 0.3f},
      {"RatingsButton", "RatePrompt", D::None, "RatePrompt/fastRateMePanel/fastBackButton", 0.7f},
  };
  Open();
  for (const auto& c : cases)
    for (bool byBackKey : {false, true}) {
      const std::string what = std::string(c.button) + (byBackKey ? " back key" : " close button");
      m.Tap(c.button);
      m.Step(20);
      EXPECT_TRUE(DialogUp(c.card)) << what;
      EXPECT_EQ(UIHelpers::CurrentDialogActive, c.dialog) << what;
      EXPECT_TRUE(OverlayShowing()) << what;
      EXPECT_TRUE(m.menu().showingSubMenu) << what;
      EXPECT_FALSE(m.Active("ShopButton")) << what;
      EXPECT_FALSE(m.Active("Gift")) << what;
      EXPECT_FALSE(m.Active("TurntableUI")) << what;
      if (byBackKey)
        m.Back(2);
      else
        m.Tap(c.close);
      EXPECT_FALSE(m.eng().quitRequested()) << what;
      EXPECT_FALSE(DialogUp(c.card)) << what;
      EXPECT_EQ(UIHelpers::CurrentDialogActive, D::None) << what;
      EXPECT_FALSE(m.menu().showingSubMenu) << what;
      EXPECT_TRUE(m.Active("ShopButton") && m.Active("RatingsButton") && m.Active("Gift")) << what;
      EXPECT_TRUE(m.Active("TurntableUI")) << what;
      m.Step(static_cast<int>(c.blockSeconds * 60.0f) + 2);
      EXPECT_FALSE(OverlayShowing()) << what;
      EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect) << what;
    }
  // Each opening of the short prompt raised the rate threshold, flushed: 70, 210, 630.
  EXPECT_TRUE(Stored("quenza2_ratePromptLevelThreshold", 630));
  m.Back();  // nothing open: the back key quits
  EXPECT_TRUE(m.eng().quitRequested());
}

TEST_F(MenuRow, TheRatingsButtonOpensTheShortPromptAndBlocksInputForAMomentAfter) {
  Open();
  m.Tap("RatingsButton");
  RateMePrompt& prompt = Get<RateMePrompt>("RatePrompt");
  EXPECT_EQ(prompt.rateMeStage, RateMePrompt::RateMeStage::FastDialog);
  EXPECT_FALSE(m.menu().movingThemeSelect);  // the panel and arrows stay where they are
  m.Step(20);
  m.Tap("RatePrompt/fastRateMePanel/fastBackButton");
  m.Step(30);  // 0.5 s: still blocked
  m.Tap("ThemeRightArrow");
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Normal);
  m.Step(20);
  m.Tap("ThemeRightArrow");
  EXPECT_EQ(GameSaveState::Instance().CurrentGameTheme(), GameTheme::Temple);
}

TEST_F(MenuRow, TheHintShopOfflineAlertsAndAsksForNoVideo) {
  Open();
  m.Tap("ShopButton");
  m.Step(20);
  VKUtils::SetNetworkForTests(false);
  m.Tap("Cards/HintShop/Video");
  ASSERT_NE(AlertDialogUtil::Showing(), nullptr);
  EXPECT_EQ(AlertDialogUtil::Showing()->message, "No Internet");
  EXPECT_EQ(AlertDialogUtil::Showing()->labels, std::vector<std::string>{"OK"});
  EXPECT_FALSE(m.Logged("Pressed ShowVideo"));
  EXPECT_TRUE(m.Logged("Logging EVENThintPurchasePopupMenu"));
}

TEST_F(MenuRow, TheKeyCounterOpensTheKeyShopAndTheBackKeyClosesItOnly) {
  GameSaveState::Instance().SetCurrentKeys(3);
  Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("KeyCounter/ClickArea");
  ShopGameUIKeys& shop = Get<ShopGameUIKeys>("Cards/KeyShop");
  m.Step(20);
  EXPECT_TRUE(shop.isOnScreen);
  EXPECT_EQ(shop.gameTheme, GameTheme::Normal);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuKeyShop);
  EXPECT_EQ(Text("Cards/KeyShop/Counter/Text"), "3");
  EXPECT_FALSE(m.Active("LevelSelectPanel/LevelBack"));
  m.Back(20);
  EXPECT_FALSE(shop.isOnScreen);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, D::MenuPackAndLevelSelect);
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::LevelSelect);  // one step back, not two
  EXPECT_TRUE(m.Active("LevelSelectPanel/LevelBack"));
  m.Back();
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
}

// The shops' counters at the screen corner: the count ends just short of its icon, whatever the
// screen, so the two read as one counter.
TEST_F(MenuRow, EachShopsCountSitsBesideItsIcon) {
  GameSaveState::Instance().SetCurrentKeys(3);
  Open();
  auto gap = [&](const std::string& textPath, const std::string& iconPath) {
    engine::SdfText& t = Get<engine::SdfText>(textPath);
    t.ForceMeshUpdate();
    float right = -1e9f;
    for (const glm::vec3& v : t.mesh().vertices) right = std::max(right, t.transform().TransformPoint(v).x);
    return m.Find(iconPath)->transform().position().x - right;
  };
  m.Tap("ShopButton");
  m.Step(20);
  const float hint = gap("Cards/HintShop/Counter", "Cards/HintShop/Counter/Bulb");
  EXPECT_GT(hint, 0.0f);
  EXPECT_LT(hint, 0.6f);
  m.Tap("Cards/HintShop/Back");
  m.Step(20);
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  m.Tap("KeyCounter/ClickArea");
  m.Step(20);
  const float keys = gap("Cards/KeyShop/Counter/Text", "Cards/KeyShop/Counter/Key");
  EXPECT_GT(keys, 0.0f);
  EXPECT_LT(keys, 0.6f);
}

TEST_F(MenuRow, GiftButtonFollowsTheTimeLeft) {
  const struct {
    int secondsLeft;
    bool firstRun;
    bool shown;
    bool exclamation;
  } cases[] = {
      {0, true, false, false},      // the first visit keeps it hidden, due or not
      {14401, false, false, false},  // more than four hours to wait
      {14400, false, true, false},   // four hours: the countdown
      {100, false, true, false},
      {0, false, true, true},  // due: the exclamation mark instead of a time
  };
  for (const auto& c : cases) {
    if (c.firstRun) m.store().DeleteKey("quenza2_firstRun");
    Open(c.secondsLeft, c.firstRun);
    const std::string what = std::to_string(c.secondsLeft) + (c.firstRun ? " first run" : "");
    EXPECT_EQ(m.Active("Gift"), c.shown) << what;
    EXPECT_EQ(m.Active("GiftTime"), c.shown) << what;
    EXPECT_EQ(m.Active("Gift/Exclamation"), c.exclamation) << what;
    if (c.shown) {
      EXPECT_EQ(Text("GiftTime"), c.exclamation ? "" : GlobalSettings::GetTimeLeftString()) << what;
    }
  }
}

TEST_F(MenuRow, ADueGiftWigglesAndOpensTheGiftSceneWhichLeadsBackToTheMenu) {
  Open(0);
  engine::Transform& gift = m.Find("Gift")->transform();
  const glm::quat rest = gift.rotation();
  m.Step(90);  // a second's rest, then half-way through the wiggle
  EXPECT_GT(glm::angle(gift.rotation() * glm::inverse(rest)), 1e-3f);
  m.Step(40);
  EXPECT_NEAR(glm::angle(gift.rotation() * glm::inverse(rest)), 0.0f, 1e-4f);
  m.Step(30);
  m.Tap("Gift", 1);
  EXPECT_EQ(m.scene(), "SceneMysteryBox");
  EXPECT_GT(GlobalSettings::lastMusicPlayPosition, 0);  // the music plays on from here in the gift scene
}

TEST_F(MenuRow, TheCountdownLivesAndTheWaitingGiftSceneLeadsBackToTheMenu) {
  Open(3700);
  const std::string first = Text("GiftTime");
  EXPECT_EQ(first, GlobalSettings::GetTimeLeftString());
  EXPECT_FALSE(m.Active("Gift/Exclamation"));
  m.eng().clock().SetOverride([] { return kNow + std::chrono::seconds(61); });
  m.Step(2);
  EXPECT_NE(Text("GiftTime"), first);
  EXPECT_EQ(Text("GiftTime"), GlobalSettings::GetTimeLeftString());
  m.Tap("Gift", 10);  // not due: the gift scene shows the wait
  ASSERT_EQ(m.scene(), "SceneMysteryBox");
  m.Back(5);
  EXPECT_EQ(m.scene(), "SceneMenu");
  EXPECT_EQ(m.menu().curMenu, MenuController::MenuState::ThemeSelect);
  EXPECT_EQ(Text("GiftTime"), GlobalSettings::GetTimeLeftString());
}

TEST_F(MenuRow, ASettingsToggleActsAtOnceAndPersistsToTheNextVisit) {
  Open();
  m.Tap("SettingsButton");
  m.Step(20);
  engine::AudioSource& music = Get<engine::AudioSource>("Sounds/Music");
  ASSERT_TRUE(music.isPlaying());
  m.Tap("SettingsCard/Music");
  EXPECT_FALSE(GlobalSettings::MusicEnabled());
  EXPECT_TRUE(music.paused());
  EXPECT_EQ(Text("SettingsCard/Music/Label"), "MUSIC OFF");
  EXPECT_EQ(m.store().GetInt("quenza2_musicOn", -1), 0);
  m.Tap("SettingsCard/Close");
  m.Open();  // the next visit keeps the music off
  engine::AudioSource& next = Get<engine::AudioSource>("Sounds/Music");
  EXPECT_TRUE(!next.isPlaying() || next.paused());
  m.Step(20);
  m.Tap("SettingsButton");
  m.Step(20);
  EXPECT_EQ(Text("SettingsCard/Music/Label"), "MUSIC OFF");
}

TEST_F(MenuRow, LayoutFollowsTheDeviceTier) {
  for (auto tier : {AndroidPerformanceQuality::Low, AndroidPerformanceQuality::High}) {
    Open(100, false, tier);
    const float ratings = m.Find("RatingsButton")->transform().position().x;
    const float settings = m.Find("SettingsButton")->transform().position().x;
    const float shop = m.Find("ShopButton")->transform().position().x;
    if (tier == AndroidPerformanceQuality::Low) {
      EXPECT_FALSE(m.Active("AchievementsButton"));
      EXPECT_NEAR(ratings, 0.0f, 1e-3f);  // centred on the screen
      EXPECT_NEAR(settings - ratings, 1.4f, 1e-3f);
      EXPECT_NEAR(ratings - shop, 1.4f, 1e-3f);
    } else {
      EXPECT_TRUE(m.Active("AchievementsButton"));
      EXPECT_NEAR(ratings, 0.55f, 1e-3f);  // the scene's places
      EXPECT_NEAR(shop, -1.65f, 1e-3f);
    }
    EXPECT_FALSE(m.Active("AchievementsIOS"));
  }
}

TEST_F(MenuRow, AchievementsSignInFirstThenOpenTheListAndASignOutTurnsAutoSignInOff) {
  GlobalSettings::SetAutoGamePlayServicesLogin(false);  // no automatic sign-in at the start
  Open();
  MenuButtonRowUI& row = Get<MenuButtonRowUI>("ButtonRow");
  engine::Transform* button = &m.Find("AchievementsButton")->transform();
  EXPECT_EQ(ButtonColour(button), row.achievementButtonInactiveColor);
  m.Tap("AchievementsButton");  // signed out: a sign-in
  EXPECT_EQ(AchievementsList::Showing(), nullptr);
  EXPECT_EQ(ButtonColour(button), row.achievementButtonActiveColor);
  EXPECT_TRUE(GlobalSettings::AutoGamePlayServicesLogin());
  m.Tap("AchievementsButton");
  ASSERT_NE(AchievementsList::Showing(), nullptr);
  m.Tap("ShopButton");  // the list covers the row: nothing opens behind it
  EXPECT_FALSE(m.menu().showingSubMenu);
  m.Back();  // leaves the list, and the game stays
  EXPECT_EQ(AchievementsList::Showing(), nullptr);
  EXPECT_FALSE(m.eng().quitRequested());
  // Signed out in the platform's own screens: within about a second the menu notices.
  m.store().SetInt("gameServicesSignedIn", 0);
  m.Step(70);
  EXPECT_FALSE(GlobalSettings::AutoGamePlayServicesLogin());
  EXPECT_EQ(ButtonColour(button), row.achievementButtonInactiveColor);
}

TEST_F(MenuRow, OfflineTheLocalAccountSignsInAtTheStartAndTheListOpens) {
  VKUtils::SetNetworkForTests(false);
  GlobalSettings::SetAutoGamePlayServicesLogin(true);
  Open();
  EXPECT_TRUE(GameServices::Current().IsSignedIn());  // the automatic attempt, without a network
  m.Tap("AchievementsButton");
  EXPECT_NE(AchievementsList::Showing(), nullptr);
  m.Back();
  EXPECT_EQ(AchievementsList::Showing(), nullptr);
}

TEST_F(MenuRow, TheMenuMeasuresItsFrameRateUntilAMeanIsStored) {
  Open();
  AndroidDevicePerformance& probe = *m.eng().activeScene()->FindObjectOfType<AndroidDevicePerformance>();
  EXPECT_TRUE(probe.runFPSCheck);
  m.Step(20 * 16 + 20);  // twenty samples of a quarter second
  EXPECT_FALSE(probe.runFPSCheck);
  EXPECT_NEAR(AndroidDevicePerformance::MenuSceneAverageFPS(), 60.0f, 0.5f);
  m.Open();
  EXPECT_FALSE(m.eng().activeScene()->FindObjectOfType<AndroidDevicePerformance>()->runFPSCheck);
}

}  // namespace
