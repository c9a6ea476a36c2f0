// JSON text into a document, with errors that say where: file, line and column, the object
// (the nearest enclosing "name") and the field being read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"

namespace engine {

// Throws LoadError on bad syntax or a number out of range (for example 1e309).
Json ParseJsonText(const std::string& text, const std::string& file);

// The value as an int when it is a whole number within the int range.
std::optional<int> JsonInt(const Json& j);

// The one way the game reads a JSON file at run time (settings, adverts, notifications): `read`
// walks the document with checked access (at(), get<T>(), JsonInt) and throws LoadError for a
// value it cannot use. Any error, of syntax, type or range, is logged once as
// "<file>: <where and why>; <fallback>" and false comes back, so the caller keeps its defaults.
bool ReadJsonFile(const std::string& text, const std::string& file, const std::string& fallback,
                  const std::function<void(const Json&)>& read);
// The same check without the log line: empty when `read` ran through, else what went wrong.
std::string JsonReadProblem(const std::string& text, const std::string& file,
                            const std::function<void(const Json&)>& read);

// The value as a float when it is a finite number within the float range.
std::optional<float> JsonFloat(const Json& j);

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
