// Where analytics events go: the service behind AnalyticsManager.
#pragma once

#include <map>
#include <string>

struct AnalyticsStartOptions {
  bool logging = true;
  std::string logLevel = "verbose";
  bool crashReporting = true;
  bool includeBackgroundSessions = true;  // background periods count in the usage metrics
  int continueSessionMillis = 6000;       // a return within this window continues the session
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Start(const AnalyticsStartOptions& options, const std::string& apiKey) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};
