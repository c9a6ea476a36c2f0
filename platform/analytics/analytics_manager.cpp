// Analytics without a service yet: each event is written to the log and goes no further.
#include "platform/analytics/analytics_manager.h"

#include "engine/core/log.h"

void AnalyticsManager::LogEvent(const std::string& eventName, const std::optional<EventParameters>& eventParameters) {
  engine::LogLine("^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ Logging EVENT" + eventName);
  std::string line = "Analytics event (not sent): " + eventName;
  if (eventParameters) {
    line += " {";
    bool first = true;
    for (const auto& [key, value] : *eventParameters) {
      line += (first ? "" : ", ") + key + ": " + std::to_string(value);
      first = false;
    }
    line += "}";
  }
  engine::LogLine(line);
}
