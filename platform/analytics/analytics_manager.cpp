// AnalyticsManager: the log line, then the event handed to the analytics service.
#include "platform/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "platform/analytics/jsonl/jsonl_analytics_sink.h"
#include "platform/config/app_settings.h"

namespace {

// Sends analytics events to the log and to one sink shared by the whole process. The sink is
// created on first use, Initialise starts it with the configured key, and LogEvent passes on names
// and parameter values as text. UseSink does not start the sink it installs, so it belongs before
// Initialise.
std::unique_ptr<AnalyticsSink>& CurrentSink() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<JsonlAnalyticsSink>();
  return sink;
}

}  // namespace

AnalyticsEvent AnalyticsEvent::ForPack(int pack) const {
  std::string formatted = name;
  const std::string number = std::to_string(pack);
  // The search resumes behind the inserted digits. Pack 12 turns "hintUsedIce_pack{0}" into
  // "hintUsedIce_pack12".
  for (std::size_t at = formatted.find("{0}"); at != std::string::npos; at = formatted.find("{0}", at + number.size()))
    formatted.replace(at, 3, number);
  return AnalyticsEvent(formatted);
}

AnalyticsSink& AnalyticsManager::Sink() { return *CurrentSink(); }

void AnalyticsManager::UseSink(std::unique_ptr<AnalyticsSink> sink) {
  // Null brings back the JSON lines sink. References obtained from Sink() earlier dangle after the
  // swap.
  CurrentSink() = sink ? std::move(sink) : std::make_unique<JsonlAnalyticsSink>();
}

void AnalyticsManager::Initialise() {
  ANALYTICS_API_KEY = platform::AppSetting("analyticsApiKey").value_or("");
  if (ANALYTICS_API_KEY.empty()) engine::LogLine("Analytics: no API key configured (analyticsApiKey)");
  Sink().Start(AnalyticsStartOptions{}, ANALYTICS_API_KEY);
}

void AnalyticsManager::LogEvent(const AnalyticsEvent& event, const std::optional<EventParameters>& eventParameters) {
  const std::string& eventName = event.Name();
  engine::LogLine("^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ Logging EVENT" + eventName);
  if (!eventParameters) {
    Sink().LogEvent(eventName);
    return;
  }
  std::map<std::string, std::string> texts;
  std::string shown;
  // The map is walked in key order, so b=2 and a=1 are logged as "a: 1, b: 2".
  for (const auto& [key, value] : *eventParameters) {
    texts[key] = std::to_string(value);
    shown += (shown.empty() ? "" : ", ") + key + ": " + texts[key];
  }
  Sink().LogEvent(eventName, texts);
  engine::LogLine("Analytics event: " + eventName + " {" + shown + "}");
}
