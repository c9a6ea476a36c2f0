// JSON text into a document, with errors that say where: file, line and column, the object
// (the nearest enclosing "name") and the field being read.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"

namespace engine {

// Throws LoadError on bad syntax or a number out of range (for example 1e309).
Json ParseJsonText(const std::string& text, const std::string& file);

// The value as an int when it is a whole number within the int range.
std::optional<int> JsonInt(const Json& j);

// Runs a load step, turning any stray JSON type or range error into the LoadError of ctx.
template <class F>
void WithJsonErrorsAsLoadErrors(const LoadContext& ctx, F&& step) {
  try {
    step();
  } catch (const nlohmann::json::exception& e) {
    ctx.Fail(std::string("wrong value (") + e.what() + ")");
  }
}

}  // namespace engine
