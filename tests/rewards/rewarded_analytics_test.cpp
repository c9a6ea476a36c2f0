// Every rewarded path, through its real scene and the real advert manager, leaves its event name in
// analytics.jsonl (the service sees names, so a name spelt wrong is an event lost).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/store/data_files.h"
#include "platform/ads/scripted/scripted_ads_sdk.h"
#include "platform/analytics/jsonl/jsonl_analytics_sink.h"
#include "play/end_game_ui.h"
#include "play/shop_game_ui.h"
#include "rewards/mystery_box/mystery_box_controller.h"
#include "rewards/shops/shop_game_ui_keys.h"
#include "tests/rewards/reward_scene.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::TempDir;
using Notice = ScriptedAdsSdk::Notice;

// A missing log file reads as empty text, so a path that logged nothing gives an empty list, and
// the test reports it as "events: []" instead of failing here.
std::vector<std::string> LoggedEvents() {
  std::vector<std::string> out;
  std::istringstream in(engine::DataFiles::Read(JsonlAnalyticsSink::kFileName).value_or(""));
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a broken line parses to a discarded value, which is no object,
    // so it is skipped and the lines after it still count.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("event")) out.push_back(j["event"].get<std::string>());
  }
  return out;
}

bool Has(const std::vector<std::string>& events, const std::string& name) {
  return std::find(events.begin(), events.end(), name) != events.end();
}

// The result card's offer on a three-star win of level 4, its video watched.
std::vector<std::string> ResultCardHint(const std::string& dir) {
  testing_support::GameScene g(dir);
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  sdk.rewardedVideoAvailable = true;
  g.Start(1, 1, 4);
  // The helpers here return a value, and gtest's ASSERT macros need a void function, so a failed
  // EXPECT is recorded and the path runs on.
  EXPECT_TRUE(g.WaitForPlay());
  // Finishing in exactly the level's minimum of moves makes this the three-star win. The counter
  // is set first so that it already holds when the state turns to Finish.
  g.controller().movesCounter = g.controller().levelInfo.MinMoves;
  g.controller().SetGameState(GameState::Finish);
  const std::string card = "Main Camera/Cards/ResultCard";
  EndGameUI& ui = *g.Find(card)->GetComponent<EndGameUI>();
  // The tap below aims at a place on the card, so the card must have stopped sliding first.
  EXPECT_TRUE(g.StepUntil([&] { return ui.isOnScreen && !ui.isMoving; }, 120));
  EXPECT_TRUE(ui.showRewardedHintPanel);
  g.Tap(card + "/HintPanel/Watch");
  sdk.Queue({Notice::Rewarded, Notice::RewardedClosed});
  g.Step(40);
  return LoggedEvents();
}

// The hint shop a level opens when the player has no hint left.
std::vector<std::string> HintShopInLevel(const std::string& dir) {
  testing_support::GameScene g(dir);
  ScriptedAdsSdk& sdk = g.ScriptAdverts();
  sdk.rewardedVideoAvailable = true;
  VKUtils::SetNetworkForTests(true);
  // The hint button opens the shop only when no hint is left.
  GameSaveState::Instance().SetCurrentHints(0);
  g.Start(1, 2, 3);
  EXPECT_TRUE(g.WaitForPlay());
  ShopGameUI* shop = g.controller().shopUI.get();
  g.controller().HandleHintButtonPressed();
  EXPECT_TRUE(g.StepUntil([&] { return shop->isOnScreen && !shop->isMoving; }, 30));
  g.Tap("Main Camera/Cards/ShopCard/Video");
  // The close notice comes before the reward here, the reverse of the other paths, so a reward
  // that arrives after its video has closed must still be logged.
  sdk.Queue({Notice::RewardedClosed, Notice::Rewarded});
  g.Step(40);
  // The network override is static and would otherwise reach the paths that run after this one.
  VKUtils::SetNetworkForTests(std::nullopt);
  return LoggedEvents();
}

// Runs one path with a scripted SDK in place of the installed one and returns what it logged. The
// reference handed to `run` is for use during that call only, as the SDK is replaced right after.
std::vector<std::string> InRewardScene(const std::string& dir, const std::function<void(testing_support::RewardScene&, ScriptedAdsSdk&)>& run) {
  testing_support::RewardScene s(dir);
  auto scripted = std::make_unique<ScriptedAdsSdk>();
  // Taken before the move, which leaves `scripted` null.
  ScriptedAdsSdk& sdk = *scripted;
  sdk.rewardedVideoAvailable = true;
  AdsSdk::Install(std::move(scripted));
  run(s, sdk);
  std::vector<std::string> events = LoggedEvents();
  AdsSdk::Install(nullptr);
  AdsManager::ResetForTests();
  return events;
}

// A shop of the preview scene opened by its button there, its video watched.
template <class Shop>
std::vector<std::string> ShopInPreview(const std::string& dir, const std::string& opener,
                                       engine::Ref<engine::Transform> Shop::*videoButton) {
  return InRewardScene(dir, [&](testing_support::RewardScene& s, ScriptedAdsSdk& sdk) {
    s.Load("ShopPreview");
    s.Step(2);
    auto& shop = s.Find<Shop>();
    s.Tap(opener);
    s.Step(15);
    EXPECT_TRUE(shop.isOnScreen);
    // The inner part picks the button's Ref out of this shop through the member pointer, and the
    // outer star gives the Transform to tap.
    s.Tap(*(shop.*videoButton));
    sdk.Queue({Notice::Rewarded, Notice::RewardedClosed});
    s.Step(40);
  });
}

std::vector<std::string> KeyShop(const std::string& dir) {
  return ShopInPreview<ShopGameUIKeys>(dir, "Buttons/Keys", &ShopGameUIKeys::pack1ButtonFreeVideo);
}

// The same shop class as in a level, opened from the menu's side, hence the same event name in
// both rows of the table.
std::vector<std::string> HintShopInMenu(const std::string& dir) {
  return ShopInPreview<ShopGameUI>(dir, "Buttons/Hints", &ShopGameUI::freeHintVideoButton);
}

std::vector<std::string> GiftWaitSkipped(const std::string& dir) {
  return InRewardScene(dir, [](testing_support::RewardScene& s, ScriptedAdsSdk& sdk) {
    // Stamped before the load, so the scene opens while the wait for a gift is still running and
    // there is something to skip.
    GlobalSettings::SetLastTimeMysteryBoxShown();
    s.Load("SceneMysteryBox");
    s.Step(2);
    auto& c = s.Find<MysteryBoxController>();
    s.Tap(*c.skipButton);
    sdk.Queue({Notice::Rewarded, Notice::RewardedClosed});
    s.Step(2);
    // Shows that the reward really ended the wait, not only that a name was logged.
    EXPECT_EQ(c.curStage, MysteryBoxStage::PickBox);
  });
}

TEST(RewardedAnalytics, EachRewardedPathLogsTheEventNameTheServiceKnows) {
  const struct {
    const char* path;
    std::vector<std::string> (*run)(const std::string&);
    const char* event;  // as the analytics service knows it
  } cases[] = {
      {"result card's free hint", ResultCardHint, "endGameHintEarnRewarded"},
      {"hint shop in a level", HintShopInLevel, "hintEarnRewarded"},
      {"hint shop in the menu", HintShopInMenu, "hintEarnRewarded"},
      {"key shop", KeyShop, "keyEarnedRewarded"},
      {"gift wait skipped", GiftWaitSkipped, "mysteryBoxVideoSkip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh folder for each row: two rows expect hintEarnRewarded, and in a shared log the
    // second could pass on the first one's event.
    TempDir data;
    const std::vector<std::string> events = c.run(data.str());
    EXPECT_TRUE(Has(events, c.event)) << "events: " << nlohmann::json(events).dump();
  }
}

}  // namespace
