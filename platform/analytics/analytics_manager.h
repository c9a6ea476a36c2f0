// AnalyticsManager: the game's one way to log analytics events (the event names live here).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/analytics_sink.h"

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  using EventParameters = std::map<std::string, int>;

  // Starts the analytics service with the configured key; the splash calls it once per launch.
  static void Initialise();
  // Logs the event; without parameters it goes out as a bare event, with a map (even an empty
  // one) as that map's keys and the decimal text of each value.
  static void LogEvent(const std::string& eventName, const std::optional<EventParameters>& eventParameters);
  static void Unpause() {}

  // The service behind the manager (the data folder's JSON lines unless replaced).
  static AnalyticsSink& Sink();
  static void UseSink(std::unique_ptr<AnalyticsSink> sink);

  // Set from the configuration at start; empty when none is configured.
  static inline std::string ANALYTICS_API_KEY;

  // Per-theme event names; "{0}" is the pack number, "{1}" (stars) is never filled.
  static inline const std::string hintUsedClassic = "hintUsedClassic_pack{0}";
  static inline const std::string hintUsedCars = "hintUsedCars_pack{0}";
  static inline const std::string hintUsedIce = "hintUsedIce_pack{0}";
  static inline const std::string hintUsedTemple = "hintUsedTemple_pack{0}";
  static inline const std::string hintUsedMulti = "hintUsedMulti_pack{0}";
  static inline const std::string completeLevelClassic = "levelCompleteClassic_pack{0}";
  static inline const std::string completeLevelCars = "levelCompleteCars_pack{0}";
  static inline const std::string completeLevelIce = "levelCompleteIce_pack{0}";
  static inline const std::string completeLevelTemple = "levelCompleteTemple_pack{0}";
  static inline const std::string completeLevelMulti = "levelCompleteMulti_pack{0}";
  static inline const std::string completeLevelClassicStars = "levelCompleteClassic_pack{0}_stars{1}";
  static inline const std::string completeLevelCarsStars = "levelCompleteCars_pack{0}_stars{1}";
  static inline const std::string completeLevelIceStars = "levelCompleteIce_pack{0}_stars{1}";
  static inline const std::string completeLevelTempleStars = "levelCompleteTemple_pack{0}_stars{1}";
  static inline const std::string completeLevelMultiStars = "levelCompleteMulti_pack{0}_stars{1}";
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

  // Single events.
  static inline const std::string hintUsedOutOfHints = "hintUsedOutOfHints";
  static inline const std::string hintEarnedRewarded = "hintEarnRewarded";
  static inline const std::string hintEarnedRewardedEndGame = "endGameHintEarnRewarded";
  static inline const std::string hintPurchasePopupInGame = "hintPurchasePopupInGame";
  static inline const std::string hintPurchasePopupMenu = "hintPurchasePopupMenu";
  static inline const std::string packUnlockedWithKeys = "packUnlockedWithKeys";
  static inline const std::string lockedPackPopup = "lockedPackPopup";
  static inline const std::string keyEarnedRewarded = "keyEarnedRewarded";
  static inline const std::string mysteryBoxVideoSkip = "mysteryBoxVideoSkip";
  static inline const std::string mysteryBoxOpen = "mysteryBoxOpen";
  static inline const std::string mysteryBoxNotificationEnabled = "mysteryBoxNotificationEnabled";
};
