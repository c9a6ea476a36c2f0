// AndroidPerformanceQuality: the device quality tier, stored as its number under "APQused".
#pragma once

enum class AndroidPerformanceQuality : int {
  Unknown = 0,
  Low = 1,
  High = 5,
};
