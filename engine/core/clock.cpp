// Local-time offset from the C library's time zone rules.
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

std::int64_t Clock::LocalOffsetSeconds(TimePoint t) const {
  if (hasOffsetOverride_) return offsetOverride_;
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  std::tm utc{};
  localtime_r(&tt, &local);
  gmtime_r(&tt, &utc);
  local.tm_isdst = 0;
  utc.tm_isdst = 0;
  return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

}  // namespace engine
