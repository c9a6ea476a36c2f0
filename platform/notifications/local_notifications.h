// Local notifications: scheduled entries kept in notifications.json of the data folder with their
// due time; cancelling removes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScheduledNotification {
  std::int64_t dueUnixSeconds = 0;  // UTC
  std::string title, subtitle, text;
};

class LocalNotifications {
 public:
  LocalNotifications() = delete;
  static constexpr const char* kFileName = "notifications.json";

  // One notification `seconds` from now (title, subtitle and ticker text).
  static void Schedule(int seconds, const std::string& title, const std::string& subtitle, const std::string& ticker);
  // Cancels every pending notification.
  static void CancelAll();
  // What is pending, soonest first.
  static std::vector<ScheduledNotification> Pending();
};
