// The advert network's settings from assets/config/ads.json: the application key, and per ad unit
// its id, fill rate, load delay, show-failure rate and the order of a rewarded video's notices.
#pragma once

#include <optional>
#include <string>

// How a finished rewarded video reports back.
enum class RewardOrder { RewardedThenClosed, ClosedThenRewarded, ClosedOnly };

struct AdUnitSettings {
  std::string id;
  float fillRate = 1.0f;         // chance that a load fills, 0..1
  float loadDelay = 1.0f;        // seconds a load takes
  float showFailureRate = 0.0f;  // chance that a show fails, 0..1
  RewardOrder rewardOrder = RewardOrder::RewardedThenClosed;
};

struct AdNetworkConfig {
  std::string appKey;
  float advertSeconds = 5.0f;  // length of a video or interstitial before it counts as watched
  AdUnitSettings rewardedVideo;
  AdUnitSettings interstitial;
  AdUnitSettings banner;
};

// Parses the settings; on a fault returns nothing and says why in error.
std::optional<AdNetworkConfig> ParseAdNetworkConfig(const std::string& text, std::string& error);
// Reads "config/ads.json" through the engine's resources; logs and returns nothing when unusable.
std::optional<AdNetworkConfig> LoadAdNetworkConfig();
// An application key is eight hexadecimal characters.
bool IsValidAppKey(const std::string& key);
