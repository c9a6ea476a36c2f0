// Reads and checks the advert network's settings.
#include "platform/ads/ad_network_config.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"

namespace {

constexpr const char* kConfigFile = "config/ads.json";

// An absent key counts as success and leaves the caller's default in place. Both ends of the range
// are accepted, so 0 and 1 pass and 1.5 is refused; out is written only after the check.
bool ReadRate(const nlohmann::json& unit, const char* key, float& out, std::string& error) {
  auto it = unit.find(key);
  if (it == unit.end()) return true;
  const auto rate = engine::JsonFloat(*it);
  if (!rate || *rate < 0.0f || *rate > 1.0f) {
    error = std::string("\"") + key + "\" must be a number from 0 to 1";
    return false;
  }
  out = *rate;
  return true;
}

// Only the id is required; each other setting keeps its default from AdUnitSettings when absent.
// Fields are written as they are read, so after a false return out can be partly filled and must
// be discarded.
bool ReadUnit(const nlohmann::json& units, const char* name, AdUnitSettings& out, std::string& error) {
  auto it = units.find(name);
  if (it == units.end() || !it->is_object()) {
    error = std::string("no ad unit \"") + name + "\"";
    return false;
  }
  const nlohmann::json& u = *it;
  auto id = u.find("id");
  if (id == u.end() || !id->is_string() || id->get<std::string>().empty()) {
    error = std::string("ad unit \"") + name + "\" has no id";
    return false;
  }
  out.id = id->get<std::string>();
  if (!ReadRate(u, "fillRate", out.fillRate, error) || !ReadRate(u, "showFailureRate", out.showFailureRate, error)) {
    // Puts the unit's name before ReadRate's text, giving for example: ad unit "banner":
    // "fillRate" must be a number from 0 to 1.
    error = std::string("ad unit \"") + name + "\": " + error;
    return false;
  }
  if (auto d = u.find("loadDelay"); d != u.end()) {
    const auto delay = engine::JsonFloat(*d);
    if (!delay || *delay < 0.0f) {
      error = std::string("ad unit \"") + name + "\": \"loadDelay\" must be seconds, 0 or more";
      return false;
    }
    out.loadDelay = *delay;
  }
  if (auto o = u.find("rewardOrder"); o != u.end()) {
    // A value that is not a string becomes empty text, matches no order and ends in the error
    // branch.
    const std::string order = o->is_string() ? o->get<std::string>() : "";
    if (order == "rewardedThenClosed") {
      out.rewardOrder = RewardOrder::RewardedThenClosed;
    } else if (order == "closedThenRewarded") {
      out.rewardOrder = RewardOrder::ClosedThenRewarded;
    } else if (order == "closedOnly") {
      out.rewardOrder = RewardOrder::ClosedOnly;
    } else {
      error = std::string("ad unit \"") + name +
              "\": \"rewardOrder\" is rewardedThenClosed, closedThenRewarded or closedOnly";
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsValidAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  // Taken as unsigned char because isxdigit is undefined for negative values, which a plain char
  // can hold for bytes above 127.
  for (unsigned char c : key)
    if (!std::isxdigit(c)) return false;
  return true;
}

std::optional<AdNetworkConfig> ParseAdNetworkConfig(const std::string& text, std::string& error) {
  AdNetworkConfig c;
  // The callback rejects the settings by throwing LoadError; the outcome comes back as text in
  // error, where empty means success.
  error = engine::JsonReadProblem(text, kConfigFile, [&](const engine::Json& j) {
    std::string problem;
    if (!j.is_object()) throw engine::LoadError("not a JSON object");
    auto key = j.find("appKey");
    // The type is tested before the value is read, since get throws on a JSON value of another
    // type.
    if (key == j.end() || !key->is_string() || !IsValidAppKey(key->get<std::string>()))
      throw engine::LoadError("\"appKey\" must be eight hexadecimal characters");
    c.appKey = key->get<std::string>();
    if (auto s = j.find("advertSeconds"); s != j.end()) {
      const auto seconds = engine::JsonFloat(*s);
      // Zero is refused here, whereas a unit's loadDelay may be zero.
      if (!seconds || *seconds <= 0.0f) throw engine::LoadError("\"advertSeconds\" must be a positive number");
      c.advertSeconds = *seconds;
    }
    auto units = j.find("units");
    if (units == j.end() || !units->is_object()) throw engine::LoadError("no \"units\" object");
    // All three units must be present. Evaluation stops at the first failure, so problem describes
    // the earliest faulty unit in this order.
    if (!ReadUnit(*units, "rewardedVideo", c.rewardedVideo, problem) ||
        !ReadUnit(*units, "interstitial", c.interstitial, problem) || !ReadUnit(*units, "banner", c.banner, problem))
      throw engine::LoadError(problem);
  });
  // On a fault c may be half filled, so it is dropped rather than returned.
  if (!error.empty()) return std::nullopt;
  return c;
}

std::optional<AdNetworkConfig> LoadAdNetworkConfig() {
  // A file that cannot be loaded and one that fails the checks both give an empty result; only the
  // log line tells them apart.
  auto text = engine::Engine::Get().resources().LoadText(kConfigFile);
  if (!text) {
    engine::LogLine(std::string("No advert configuration ") + kConfigFile + "; adverts are off");
    return std::nullopt;
  }
  std::string error;
  auto config = ParseAdNetworkConfig(*text, error);
  if (!config) engine::LogLine(std::string("The advert configuration ") + kConfigFile + " is unusable: " + error);
  return config;
}
