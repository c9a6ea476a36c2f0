// AnalyticsManager: the game's one way to log analytics events (the event names live here).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/analytics/analytics_sink.h"

// An event name the manager holds. Only the manager makes them, so a caller cannot log a name of its
// own spelling (a field's name logged in place of the event's is how one went wrong).
class AnalyticsEvent {
 public:
  const std::string& Name() const { return name; }
  // A per-pack family's name with "{0}" replaced by the pack number.
  AnalyticsEvent ForPack(int pack) const;
  bool operator==(const AnalyticsEvent&) const = default;

 private:
  friend class AnalyticsManager;
  explicit AnalyticsEvent(std::string eventName) : name(std::move(eventName)) {}
  std::string name;
};

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  using EventParameters = std::map<std::string, int>;

  // Starts the analytics service with the configured key; the splash calls it once per launch.
  static void Initialise();
  // Logs the event; without parameters it goes out as a bare event, with a map (even an empty
  // one) as that map's keys and the decimal text of each value.
  static void LogEvent(const AnalyticsEvent& event, const std::optional<EventParameters>& eventParameters);
  static void Unpause() {}

  // The service behind the manager (the data folder's JSON lines unless replaced).
  static AnalyticsSink& Sink();
  static void UseSink(std::unique_ptr<AnalyticsSink> sink);

  // Set from the configuration at start; empty when none is configured.
  static inline std::string ANALYTICS_API_KEY;

  // Per-theme event names; "{0}" is the pack number, "{1}" (stars) is never filled.
  static inline const AnalyticsEvent hintUsedClassic{"hintUsedClassic_pack{0}"};
  static inline const AnalyticsEvent hintUsedCars{"hintUsedCars_pack{0}"};
  static inline const AnalyticsEvent hintUsedIce{"hintUsedIce_pack{0}"};
  static inline const AnalyticsEvent hintUsedTemple{"hintUsedTemple_pack{0}"};
  static inline const AnalyticsEvent hintUsedMulti{"hintUsedMulti_pack{0}"};
  static inline const AnalyticsEvent completeLevelClassic{"levelCompleteClassic_pack{0}"};
  static inline const AnalyticsEvent completeLevelCars{"levelCompleteCars_pack{0}"};
  static inline const AnalyticsEvent completeLevelIce{"levelCompleteIce_pack{0}"};
  static inline const AnalyticsEvent completeLevelTemple{"levelCompleteTemple_pack{0}"};
  static inline const AnalyticsEvent completeLevelMulti{"levelCompleteMulti_pack{0}"};
  static inline const AnalyticsEvent completeLevelClassicStars{"levelCompleteClassic_pack{0}_stars{1}"};
  static inline const AnalyticsEvent completeLevelCarsStars{"levelCompleteCars_pack{0}_stars{1}"};
  static inline const AnalyticsEvent completeLevelIceStars{"levelCompleteIce_pack{0}_stars{1}"};
  static inline const AnalyticsEvent completeLevelTempleStars{"levelCompleteTemple_pack{0}_stars{1}"};
  static inline const AnalyticsEvent completeLevelMultiStars{"levelCompleteMulti_pack{0}_stars{1}"};
  static inline const AnalyticsEvent completeFirstLevelClassic{"levelCompleteFirstGoClassic_pack{0}"};
  static inline const AnalyticsEvent completeFirstLevelCars{"levelCompleteFirstGoCars_pack{0}"};
  static inline const AnalyticsEvent completeFirstLevelIce{"levelCompleteFirstGoIce_pack{0}"};
  static inline const AnalyticsEvent completeFirstLevelTemple{"levelCompleteFirstGoTemple_pack{0}"};
  static inline const AnalyticsEvent completeFirstLevelMulti{"levelCompleteFirstGoMulti_pack{0}"};
  static inline const AnalyticsEvent completedLevelPackClassic{"packCompletedClassic_pack{0}"};
  static inline const AnalyticsEvent completedLevelPackCars{"packCompletedCars_pack{0}"};
  static inline const AnalyticsEvent completedLevelPackIce{"packCompletedIce_pack{0}"};
  static inline const AnalyticsEvent completedLevelPackTemple{"packCompletedTemple_pack{0}"};
  static inline const AnalyticsEvent completedLevelPackMulti{"packCompletedMulti_pack{0}"};

  // Single events.
  static inline const AnalyticsEvent hintUsedOutOfHints{"hintUsedOutOfHints"};
  static inline const AnalyticsEvent hintEarnedRewarded{"hintEarnRewarded"};
  static inline const AnalyticsEvent hintEarnedRewardedEndGame{"endGameHintEarnRewarded"};
  static inline const AnalyticsEvent hintPurchasePopupInGame{"hintPurchasePopupInGame"};
  static inline const AnalyticsEvent hintPurchasePopupMenu{"hintPurchasePopupMenu"};
  static inline const AnalyticsEvent packUnlockedWithKeys{"packUnlockedWithKeys"};
  static inline const AnalyticsEvent lockedPackPopup{"lockedPackPopup"};
  static inline const AnalyticsEvent keyEarnedRewarded{"keyEarnedRewarded"};
  static inline const AnalyticsEvent mysteryBoxVideoSkip{"mysteryBoxVideoSkip"};
  static inline const AnalyticsEvent mysteryBoxOpen{"mysteryBoxOpen"};
  static inline const AnalyticsEvent mysteryBoxNotificationEnabled{"mysteryBoxNotificationEnabled"};
};
