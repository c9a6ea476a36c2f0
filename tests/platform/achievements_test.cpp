// Achievements: reported once while signed in, the flag stored only when the report succeeds, and
// the sign-in rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/achievements_list.h"
#include "platform/achievements/game_center_plugin_manager.h"
#include "platform/achievements/game_services.h"
#include "platform/achievements/local/local_game_services.h"
#include "platform/device/device_memory.h"
#include "platform/device/vk_utils.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "tests/support/contrast.h"
#include "tests/support/engine_fixture.h"

namespace {

// The local account, with reports that can be made to fail.
class FlakyServices : public LocalGameServices {
 public:
  // Both counters rise before anything else happens in their methods, so a failed attempt counts
  // as well as a successful one.
  bool failReports = false;
  int reports = 0, signIns = 0;
  // The callback is moved on to the base class, which does the real signing in, so it must not be
  // used here after that call.
  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    LocalGameServices::SignIn(std::move(done));
  }
  void ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
    ++reports;
    // The failing path answers the callback at once and returns, so the local account never sees
    // the report and the callback is not handed on a second time.
    if (failReports) {
      done(false);
      return;
    }
    LocalGameServices::ReportProgress(id, progress, std::move(done));
  }
};

// Fixture with a fresh engine, an empty scene and FlakyServices installed as the game service.
// Each test starts signed out, because signing in is part of what is tested.
class Achievements : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The key is the achievement's name and the value is the id it is reported under. The tests
    // look for that id in the local account, in the preferences and in the log.
    assets.Write("config/settings.json", R"({"achievements": {"PyramidsPack2Complete": "test.pyramids.2"}})");
    assets.Write("scenes/Empty.json", R"({"objects": []})");
    StartEngine(assets.str());
    auto s = std::make_unique<FlakyServices>();
    // The plain pointer is taken before ownership moves into GameServices. It owns nothing, so
    // treat it as dead once another service is installed.
    services = s.get();
    GameServices::Use(std::move(s));
    // The automatic sign-in is limited per process, and several tests can share one process, so
    // that memory has to be wiped before each test.
    GameCenterPluginManager::ResetForTests();
    // Fixes the network state so that sign-in does not depend on the connection of the machine
    // running the tests. TearDown lifts the override with nullopt.
    VKUtils::SetNetworkForTests(true);
    eng().LoadSceneNow("Empty");
    manager = eng().activeScene()->CreateObject("GameServices").AddComponent<GameCenterPluginManager>();
  }
  void TearDown() override {
    GameServices::Use(nullptr);
    VKUtils::SetNetworkForTests(std::nullopt);
    EngineTest::TearDown();
  }
  // Opens the database file through a second Prefs object instead of asking the engine's own, so a
  // value that is only held in memory does not count. A missing key reads as 0 and gives false.
  bool StoredOnDisk(const std::string& key) {
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    return disk.GetInt(key, 0) == 1;
  }

  FlakyServices* services = nullptr;
  GameCenterPluginManager* manager = nullptr;
};

TEST_F(Achievements, SignedOutUnlocksNothingAndIsTriedAgainLater) {
  // The refusal must leave no trace: the same call after signing in has to succeed and make the
  // first report.
  EXPECT_FALSE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
  EXPECT_EQ(services->reports, 0);
  manager->AuthenticatePlayer();
  EXPECT_TRUE(manager->IsAuthenticated());
  EXPECT_TRUE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
  EXPECT_EQ(services->reports, 1);
  EXPECT_TRUE(LocalGameServices::IsReported("test.pyramids.2"));
}

TEST_F(Achievements, ReportedOnceAndTheFlagIsFlushed) {
  manager->AuthenticatePlayer();
  EXPECT_TRUE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
  EXPECT_TRUE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
  // Two unlocks but one report: the second call finds the flag already set, skips the service and
  // still returns true.
  EXPECT_EQ(services->reports, 1);
  EXPECT_TRUE(StoredOnDisk("test.pyramids.2"));
  bool logged = false;
  // The whole line is compared, spelling included, so a change to the logged text has to be made
  // here too.
  for (const auto& l : eng().log().lines()) logged |= l == "Logging achievment: test.pyramids.2";
  EXPECT_TRUE(logged);
}

TEST_F(Achievements, AFailedReportIsTriedAgainAtTheNextUnlock) {
  manager->AuthenticatePlayer();
  services->failReports = true;
  // The result is true although the report fails. It tells that the player was signed in and the
  // report was attempted, not that the service accepted it.
  EXPECT_TRUE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
  // HasKey is stricter than reading the value: a failed report may not even leave a zero behind.
  EXPECT_FALSE(eng().prefs().HasKey("test.pyramids.2"));
  services->failReports = false;
  manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete);
  EXPECT_EQ(services->reports, 2);
  EXPECT_TRUE(StoredOnDisk("test.pyramids.2"));
}

TEST_F(Achievements, OneAutomaticSignInPerProcessAndOnlyWithEnoughMemory) {
  // Automatic sign-in depends on the real memory of the machine. Below the minimum the test stops
  // here, with the cause in view, instead of failing on the counts further down.
  ASSERT_GE(platform::SystemMemoryMB(), GameCenterPluginManager::androidPlayServicesAutoSignInMemoryMin);
  manager->CheckAndroidGameServicesLogin();
  EXPECT_EQ(services->signIns, 1);
  // Signs the account out again. Otherwise the second check might do nothing merely because the
  // player is still signed in, and the once-only rule would go untested.
  eng().prefs().DeleteKey(LocalGameServices::kSignedInKey);
  manager->CheckAndroidGameServicesLogin();
  EXPECT_EQ(services->signIns, 1);
  // On demand it still signs in.
  manager->ShowAchievements();
  EXPECT_EQ(services->signIns, 2);
}

// The local account lives on the device and signs in offline; a service behind a server does not.
TEST_F(Achievements, OnlyAServiceThatNeedsTheNetworkWaitsForIt) {
  // Only the need for a network differs. The counters are inherited, so both kinds of service are
  // checked in the same way.
  class ServerServices : public FlakyServices {
   public:
    bool NeedsNetwork() const override { return true; }
  };
  // Of the four combinations, only a server service without a network stays signed out.
  const struct {
    bool server, network, signedIn;
  } cases[] = {{true, false, false}, {true, true, true}, {false, true, true}, {false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server ? "server" : "local") + (c.network ? ", online" : ", offline"));
    auto s = c.server ? std::make_unique<ServerServices>() : std::make_unique<FlakyServices>();
    FlakyServices* used = s.get();
    GameServices::Use(std::move(s));
    // An earlier case may have left the account signed in. After the second case, for example, the
    // third would start signed in and its expected single sign-in could be missed.
    eng().prefs().DeleteKey(LocalGameServices::kSignedInKey);
    VKUtils::SetNetworkForTests(c.network);
    manager->AuthenticatePlayer();
    // A count of 0 means the manager held the call back, not that the service was asked and
    // failed.
    EXPECT_EQ(used->signIns, c.signedIn ? 1 : 0);
    EXPECT_EQ(manager->IsAuthenticated(), c.signedIn);
  }
  // Offline (the last case), the local account then unlocks what a win earns.
  EXPECT_TRUE(manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete));
}

TEST_F(Achievements, TheListShowsAllTwentySevenWithTheirState) {
  manager->AuthenticatePlayer();
  manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete);
  // The Empty scene has no objects, so a main camera is added by hand before the list is opened.
  eng().activeScene()->CreateObject("Camera").AddComponent<engine::Camera>()->isMain = true;
  manager->ShowAchievements();
  AchievementsList* list = AchievementsList::Showing();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->unlockedCount, 1);
  int rows = 0;
  // Together with the size check below, 27 rows found means that every name has its own row.
  for (const char* name : platform::AchievementNames())
    rows += eng().activeScene()->Find(std::string("Row_") + name) ? 1 : 0;
  EXPECT_EQ(rows, 27);
  EXPECT_EQ(platform::AchievementNames().size(), 27u);
}

TEST_F(Achievements, TheRowsNameTheThemeAndPackThroughTheLanguageLookup) {
  // The lookup is static and shared by all tests, so it is put back at the end. The checks in
  // between are EXPECTs, which do not return early and so cannot skip that.
  const auto keep = AchievementsList::localise;
  // Angle brackets mark each piece that went through the lookup. In "<CLASSIC>  <PACK> 1" the two
  // words were looked up one by one and the number was added as it is.
  AchievementsList::localise = [](const std::string& english) { return "<" + english + ">"; };
  manager->AuthenticatePlayer();
  eng().activeScene()->CreateObject("Camera").AddComponent<engine::Camera>()->isMain = true;
  manager->ShowAchievements();
  // A missing row or text gives a placeholder, so the comparison fails readably instead of
  // following a null pointer.
  auto label = [&](const std::string& name) {
    engine::GameObject* row = eng().activeScene()->Find("Row_" + name);
    auto* text = row ? row->GetComponentInChildren<engine::SdfText>() : nullptr;
    return text ? text->text : std::string("(no label)");
  };
  EXPECT_EQ(label("ClassicPack1Complete"), "<CLASSIC>  <PACK> 1");
  EXPECT_EQ(label("PyramidsPack4Complete"), "<PYRAMIDS>  <PACK> 4");
  EXPECT_EQ(label("Multi100Percent"), "<MULTI-BALL>  100%");
  AchievementsList::localise = keep;
}

using testing_support::Contrast;

TEST_F(Achievements, EachThemesRowsSitOnItsPanelAndEveryLabelReads) {
  manager->AuthenticatePlayer();
  manager->UnlockAchievement(GameCenterPluginManager::PyramidsPack2Complete);
  eng().activeScene()->CreateObject("Camera").AddComponent<engine::Camera>()->isMain = true;
  manager->ShowAchievements();
  auto colour = [](const engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color; };
  for (const char* name : platform::AchievementNames()) {
    SCOPED_TRACE(name);
    engine::GameObject* row = eng().activeScene()->Find(std::string("Row_") + name);
    ASSERT_NE(row, nullptr);
    const std::string n = name;
    // The theme is the part before "Pack" or "100". find gives npos, the largest value, for the
    // one that is absent, so min picks the other: "ClassicPack1Complete" is cut at 7 to "Classic"
    // and "Multi100Percent" at 5 to "Multi".
    const std::string theme = n.substr(0, std::min(n.find("Pack"), n.find("100")));
    ASSERT_NE(row->transform().parent(), nullptr);
    EXPECT_EQ(row->transform().parent()->gameObject().name(), "Theme_" + theme);
    const bool won = n == "PyramidsPack2Complete";
    bool badge = false;
    // A row shows its state by the name of a child object; the one achievement unlocked above
    // needs "Unlocked" and the rest need "Locked".
    for (auto* c : row->transform().children()) badge |= c->gameObject().name() == (won ? "Unlocked" : "Locked");
    EXPECT_TRUE(badge);
    auto* label = row->GetComponentInChildren<engine::SdfText>();
    ASSERT_NE(label, nullptr);
    // The label is measured against the colour of its own row, which is what lies behind it, and
    // not against the panel.
    EXPECT_GE(Contrast(label->faceColor, colour(*row)), 4.5f);
  }
  // A won row stands out from the locked rows of its own panel.
  EXPECT_NE(colour(*eng().activeScene()->Find("Row_PyramidsPack2Complete")),
            colour(*eng().activeScene()->Find("Row_PyramidsPack1Complete")));
}

}  // namespace
