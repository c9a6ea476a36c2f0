// Fuzzes the notification list read back from notifications.json: a list or nothing pending with
// a log line, never an abort.
#include "platform/notifications/local_notifications.h"
#include "tests/fuzz/fuzz_data_dir.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataEngine();
  fuzz::WriteFile(fuzz::FoldersOnce().data / LocalNotifications::kFileName, fuzz::Text(data, size));
  for (const ScheduledNotification& n : LocalNotifications::Pending()) (void)n.title.size();
  return 0;
}
