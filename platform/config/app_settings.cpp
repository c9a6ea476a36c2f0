// Reads the configuration file through the engine's resources each time (it is small and rarely read).
#include "platform/config/app_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"

namespace platform {

namespace {

// Each lookup asks Settings() for a newly parsed object and takes one value from it, so nothing is
// kept between calls. The text lookups end in TextIn, which checks the type and logs a miss. Every
// failure comes back as nullopt, which leaves the fallback to the caller.
constexpr const char* kFile = "config/settings.json";

std::optional<nlohmann::json> Settings() {
  auto text = engine::Engine::Get().resources().LoadText(kFile);
  if (!text) {
    engine::LogLine(std::string("No configuration file ") + kFile);
    return std::nullopt;
  }
  nlohmann::json settings;
  if (!engine::ReadJsonFile(*text, kFile, "no setting is read from it", [&](const engine::Json& j) {
        // Valid JSON may still be an array or a bare number; only an object gets through to the
        // lookups.
        if (!j.is_object()) throw engine::LoadError("not a JSON object");
        settings = j;
      }))
    return std::nullopt;
  return settings;
}

// The dotted name in "where" serves the log alone; the search uses the bare key.
std::optional<std::string> TextIn(const nlohmann::json& object, const std::string& key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    engine::LogLine("No text setting \"" + where + "\" in " + kFile);
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> AppSetting(const std::string& key) {
  auto j = Settings();
  if (!j) return std::nullopt;
  return TextIn(*j, key, key);
}

std::optional<std::string> AppSettingIn(const std::string& section, const std::string& key) {
  auto j = Settings();
  if (!j) return std::nullopt;
  auto it = j->find(section);
  if (it == j->end() || !it->is_object()) {
    engine::LogLine("No setting group \"" + section + "\" in " + kFile);
    return std::nullopt;
  }
  return TextIn(*it, key, section + "." + key);
}

std::optional<double> AppSettingNumber(const std::string& key) {
  auto j = Settings();
  if (!j) return std::nullopt;
  auto it = j->find(key);
  // A miss is not logged here. 512 and 512.5 both count as numbers, a quoted "512" does not.
  if (it == j->end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

}  // namespace platform
