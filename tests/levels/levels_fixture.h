// Test fixture: an engine over temporary assets with fresh levels singletons, and store helpers.
#pragma once

#include <filesystem>
#include <string>

#include "engine/store/prefs.h"
#include "levels/android_redirect_scene.h"
#include "levels/game_save_state.h"
#include "levels/game_theme.h"
#include "levels/global_settings.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "platform/device/url_opener.h"
#include "platform/level_services_install.h"
#include "tests/support/engine_fixture.h"

namespace levels_testing {

inline void ResetProcessState() {
  GlobalSettings::ResetForTests();
  GameSaveState::ResetForTests();
  LevelPackManager::ResetForTests();
  ThemeManager::ResetForTests();
  AndroidRedirectScene::RedirectSceneName = "SceneMenu";
  platform::SetUrlLauncherForTests({});
  platform::InstallLevelServices();
}

class LevelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    ResetProcessState();
    StartEngine(assets.str());
  }
  void TearDown() override {
    ResetProcessState();
    EngineTest::TearDown();
  }

  // A new process on the same data folder: the old one exits cleanly (its store is flushed).
  void Restart() {
    engine_.reset();
    ResetProcessState();
    StartEngine(assets.str());
  }

  engine::Prefs& store() { return eng().prefs(); }

  // The store as a crash would leave it: only what has been flushed to the file.
  bool OnDisk(const std::string& key) {
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    return disk.HasKey(key);
  }
  int OnDiskInt(const std::string& key, int defaultValue = -999) {
    engine::Prefs disk((data.path() / "prefs.sqlite3").string());
    return disk.GetInt(key, defaultValue);
  }

  // Writes the three resources of one level (an empty text means: leave that resource out).
  void WriteLevel(GameTheme theme, int pack, int level, const std::string& grid, const std::string& info,
                  const std::string& hints = "") {
    std::string base = "levels/" + std::to_string(static_cast<int>(theme)) + "/" + std::to_string(pack) + "/" +
                       std::to_string(level);
    if (!grid.empty()) assets.Write(base, grid);
    if (!info.empty()) assets.Write(base + "info", info);
    if (!hints.empty()) assets.Write(base + "hint", hints);
  }

  bool Logged(const std::string& fragment) { return eng().log().Contains(fragment); }
  int CountLogged(const std::string& fragment) {
    int n = 0;
    for (const auto& line : eng().log().lines())
      if (line.find(fragment) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace levels_testing
