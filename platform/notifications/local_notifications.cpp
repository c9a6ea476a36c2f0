// The notification list as one small JSON file, replaced whole at every change.
#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/store/data_files.h"

namespace {

// The JSON file holds the only copy of the pending list, so each operation goes through it.
// Schedule() reads the list with Pending(), appends one entry and writes everything back with
// Save(). CancelAll() saves an empty list.
std::string UtcText(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

void Save(const std::vector<ScheduledNotification>& list) {
  nlohmann::json entries = nlohmann::json::array();
  for (const ScheduledNotification& n : list)
    entries.push_back({{"due", UtcText(n.dueUnixSeconds)},
                       {"dueUnixSeconds", n.dueUnixSeconds},
                       {"title", n.title},
                       {"subtitle", n.subtitle},
                       {"text", n.text}});
  const nlohmann::json file = {{"notifications", entries}};
  // The replace handler turns invalid UTF-8 in a title or text into a replacement character; the
  // default handler would make dump throw.
  if (!engine::DataFiles::Replace(LocalNotifications::kFileName,
                                  file.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
    engine::LogLine("Notifications: could not write notifications.json");
}

}  // namespace

std::vector<ScheduledNotification> LocalNotifications::Pending() {
  std::vector<ScheduledNotification> list;
  auto text = engine::DataFiles::Read(kFileName);
  if (!text) return list;
  const bool read = engine::ReadJsonFile(*text, kFileName, "no notification is pending", [&](const engine::Json& j) {
    const engine::Json& entries = j.at("notifications");
    if (!entries.is_array()) throw engine::LoadError("\"notifications\" is not a list");
    for (const engine::Json& e : entries) {
      const engine::Json& due = e.at("dueUnixSeconds");
      // Without this check get would silently cut 1.5 down to 1.
      if (!due.is_number_integer()) throw engine::LoadError("an entry's \"dueUnixSeconds\" is not a whole number");
      ScheduledNotification n;
      n.dueUnixSeconds = due.get<std::int64_t>();
      // Absent texts are empty; a text of another type is an error like any other.
      n.title = e.value("title", std::string());
      n.subtitle = e.value("subtitle", std::string());
      n.text = e.value("text", std::string());
      list.push_back(std::move(n));
    }
  });
  // Entries ahead of a faulty one are already in the list by now; returning an empty list avoids
  // handing out half a file.
  if (!read) return {};
  // Stable, so entries due in the same second keep their order in the file.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.dueUnixSeconds < b.dueUnixSeconds; });
  return list;
}

void LocalNotifications::Schedule(int seconds, const std::string& title, const std::string& subtitle,
                                  const std::string& ticker) {
  const auto now = engine::Engine::Get().clock().UtcNow();
  ScheduledNotification n;
  // The delay counts from the engine's clock: at 1000 with 60 seconds, the entry is due at 1060.
  // Zero or a negative delay is accepted and gives a time that is already reached.
  n.dueUnixSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + seconds;
  n.title = title;
  n.subtitle = subtitle;
  n.text = ticker;
  std::vector<ScheduledNotification> list = Pending();
  list.push_back(std::move(n));
  Save(list);
  // n has been moved from, so the time is read from the list, whose last element is still the new
  // entry.
  engine::LogLine("Notification scheduled for " + UtcText(list.back().dueUnixSeconds) + ": " + title);
}

void LocalNotifications::CancelAll() {
  Save({});
  engine::LogLine("Notifications: all pending cancelled");
}
