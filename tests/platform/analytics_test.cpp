// Analytics lines in the data folder: a bare event, an empty map and a map stay apart; the start
// options are recorded and the key never is.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/store/data_files.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/jsonl/jsonl_analytics_sink.h"
#include "tests/support/engine_fixture.h"

namespace {

// Sends events through AnalyticsManager and reads back the file that the sink writes, one JSON
// object to a line. The log is checked beside it, since events and the start leave traces in both
// places.
class Analytics : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    assets.Write("config/settings.json", R"({"analyticsApiKey": "KEY4TEST9ABCDEFGH123"})");
    StartEngine(assets.str());
  }
  // A missing file reads as empty text and gives no lines. A malformed line makes parse throw,
  // which fails the test that asked.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::istringstream in(engine::DataFiles::Read(JsonlAnalyticsSink::kFileName).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(Analytics, ABareEventAnEmptyMapAndAMapAreThreeDifferentLines) {
  // nullopt stands for an event without a map and leaves "parameters" out, while the empty map in
  // the next call is written as an empty object.
  AnalyticsManager::LogEvent(AnalyticsManager::hintEarnedRewarded, std::nullopt);
  AnalyticsManager::LogEvent(AnalyticsManager::hintPurchasePopupMenu, AnalyticsManager::EventParameters{});
  // ForPack adds the pack to the event's name, here "_pack2" after "levelCompleteIce".
  AnalyticsManager::LogEvent(AnalyticsManager::completeLevelIce.ForPack(2),
                             AnalyticsManager::EventParameters{{"level", 7}, {"stars", -1}});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "hintEarnRewarded");
  EXPECT_FALSE(lines[0].contains("parameters"));
  EXPECT_EQ(lines[1]["event"], "hintPurchasePopupMenu");
  ASSERT_TRUE(lines[1].contains("parameters"));
  EXPECT_TRUE(lines[1]["parameters"].is_object());
  EXPECT_TRUE(lines[1]["parameters"].empty());
  EXPECT_EQ(lines[2]["event"], "levelCompleteIce_pack2");
  // Parameter values are written as strings, so the numbers 7 and -1 come back as "7" and "-1".
  EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"level", "7"}, {"stars", "-1"}}));
  for (const auto& l : lines) EXPECT_TRUE(l.contains("time"));
  // Each event also leaves the diagnostic line.
  int logged = 0;
  // rfind with position 0 can only match at the start of the line, so this counts lines with that
  // prefix and passes over everything else in the log.
  for (const auto& l : eng().log().lines())
    logged += l.rfind("^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ Logging EVENT", 0) == 0 ? 1 : 0;
  EXPECT_EQ(logged, 3);
}

TEST_F(Analytics, StartRecordsTheOptionsButNeverTheKey) {
  AnalyticsManager::Initialise();
  // Shows that the key really was loaded; without this, not finding it in the file and the log
  // would prove nothing.
  EXPECT_EQ(AnalyticsManager::ANALYTICS_API_KEY, "KEA3TNCB3QGAZXXOH075");
  auto text = engine::DataFiles::Read(JsonlAnalyticsSink::kFileName).value_or("");
  EXPECT_EQ(text.find("KEA3TNCB3QGAZXXOH075"), std::string::npos);
  for (const auto& l : eng().log().lines()) EXPECT_EQ(l.find("KEA3TNCB3QGAZXXOH075"), std::string::npos);
  // The options must be in the first line of the file, and at(0) throws if nothing was written.
  auto start = Lines().at(0)["start"];
  EXPECT_EQ(start["logging"], true);
  EXPECT_EQ(start["logLevel"], "verbose");
  EXPECT_EQ(start["crashReporting"], true);
  EXPECT_EQ(start["includeBackgroundSessions"], true);
  EXPECT_EQ(start["continueSessionMillis"], 6000);
}

}  // namespace
