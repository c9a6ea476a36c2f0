// JSON-lines analytics: {"time": UTC, "event": name[, "parameters": {...}]} per line.
#include "platform/analytics/jsonl/jsonl_analytics_sink.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/store/data_files.h"

namespace {

// Turns the start call and each event into one JSON object and appends it as a line to the data
// folder's file. The public methods only shape the object; Write adds the time, read from the
// engine's clock as UTC, and does the append.
std::string UtcStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(engine::Engine::Get().clock().UtcNow());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

// nlohmann::json keeps its keys sorted, so "time" lands after "event" and "parameters". Dumping
// without indentation escapes line breaks inside texts, which keeps one event on one line.
void Write(nlohmann::json line) {
  line["time"] = UtcStamp();
  // A text we cannot encode is replaced rather than dropping the whole event.
  engine::DataFiles::AppendLine(JsonlAnalyticsSink::kFileName,
                                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

void JsonlAnalyticsSink::Start(const AnalyticsStartOptions& o, const std::string& apiKey) {
  Write({{"start",
          {{"logging", o.logging},
           {"logLevel", o.logLevel},
           {"crashReporting", o.crashReporting},
           {"includeBackgroundSessions", o.includeBackgroundSessions},
           {"continueSessionMillis", o.continueSessionMillis},
           {"apiKeyConfigured", !apiKey.empty()}}}});
}

void JsonlAnalyticsSink::LogEvent(const std::string& name) { Write({{"event", name}}); }

void JsonlAnalyticsSink::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  // An empty map still gives "parameters": {}, so such an event stays distinct from a bare one.
  Write({{"event", name}, {"parameters", nlohmann::json(parameters)}});
}
