// Analytics kept on this machine: one JSON line per event in analytics.jsonl of the data folder.
#pragma once

#include "platform/analytics/analytics_sink.h"

class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // The key only proves that one is configured; it is never written out.
  void Start(const AnalyticsStartOptions& options, const std::string& apiKey) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
};
