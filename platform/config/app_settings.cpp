// Reads the configuration file through the engine's resources each time (it is small and rarely read).
#include "platform/config/app_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace platform {

std::optional<std::string> AppSetting(const std::string& key) {
  auto text = engine::Engine::Get().resources().LoadText("config/settings.json");
  if (!text) {
    engine::LogLine("No configuration file config/settings.json");
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::LogLine("The configuration file config/settings.json is not a JSON object");
    return std::nullopt;
  }
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    engine::LogLine("No text setting \"" + key + "\" in config/settings.json");
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace platform
