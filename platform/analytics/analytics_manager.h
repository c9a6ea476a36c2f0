// AnalyticsManager: the game's one way to log analytics events (the event names live here).
#pragma once

#include <map>
#include <optional>
#include <string>

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  using EventParameters = std::map<std::string, int>;

  // Logs the event; without parameters it goes out as a bare event, with a map (even an empty
  // one) as that map's keys and the decimal text of each value.
  static void LogEvent(const std::string& eventName, const std::optional<EventParameters>& eventParameters);

  // Per-theme event names; "{0}" is the pack number.
  static inline const std::string completeLevelClassic = "levelCompleteClassic_pack{0}";
  static inline const std::string completeLevelCars = "levelCompleteCars_pack{0}";
  static inline const std::string completeLevelIce = "levelCompleteIce_pack{0}";
  static inline const std::string completeLevelTemple = "levelCompleteTemple_pack{0}";
  static inline const std::string completeLevelMulti = "levelCompleteMulti_pack{0}";
  static inline const std::string completeFirstLevelClassic = "levelCompleteFirstGoClassic_pack{0}";
  static inline const std::string completeFirstLevelCars = "levelCompleteFirstGoCars_pack{0}";
  static inline const std::string completeFirstLevelIce = "levelCompleteFirstGoIce_pack{0}";
  static inline const std::string completeFirstLevelTemple = "levelCompleteFirstGoTemple_pack{0}";
  static inline const std::string completeFirstLevelMulti = "levelCompleteFirstGoMulti_pack{0}";
  static inline const std::string completedLevelPackClassic = "packCompletedClassic_pack{0}";
  static inline const std::string completedLevelPackCars = "packCompletedCars_pack{0}";
  static inline const std::string completedLevelPackIce = "packCompletedIce_pack{0}";
  static inline const std::string completedLevelPackTemple = "packCompletedTemple_pack{0}";
  static inline const std::string completedLevelPackMulti = "packCompletedMulti_pack{0}";
};
