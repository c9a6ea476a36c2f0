// A SAX pass over the DOM builder that remembers where it is, so an error can name the place.
#include "engine/core/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Parses JSON text while tracking its place, and narrows parsed numbers to int or float without
// losing range. Parser events pass through a handler that forwards them to the DOM builder and
// keeps one frame per open object. On a syntax error the handler stores position, message and
// frame names, from which ParseJsonText builds the LoadError. The file-reading functions sit on
// top: they run the caller's reader over the document and turn a LoadError or JSON exception into
// one problem string, where empty means success.
class LocatingSax {
 public:
  explicit LocatingSax(Json& root) : dom_(root, false) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value(dom_.number_float(v, s)); }
  bool string(Json::string_t& v) {
    // An object can be named in an error only if its "name" was read before the failing place.
    if (!frames_.empty() && frames_.back().key == "name") frames_.back().name = v;
    return Value(dom_.string(v));
  }
  bool binary(Json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    // Arrays get no frame, so an error inside one is reported under the key that holds the array.
    frames_.push_back({});
    return dom_.start_object(n);
  }
  bool key(Json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    // Popping makes the parent's frame current again, with its last key still set.
    frames_.pop_back();
    return Value(dom_.end_object());
  }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return Value(dom_.end_array()); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    position_ = position;
    message_ = ex.what();
    // Where the failing value sits: the names of the enclosing objects and the last key.
    for (const Frame& f : frames_)
      if (!f.name.empty()) object_ += (object_.empty() ? "" : "/") + f.name;
    if (!frames_.empty()) field_ = frames_.back().key;
    // False stops the parse and becomes the result of sax_parse.
    return false;
  }

  std::size_t position_ = 0;
  std::string message_, object_, field_;

 private:
  struct Frame {
    std::string key, name;
  };
  bool Value(bool ok) { return ok; }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Frame> frames_;
};

}  // namespace

std::optional<int> JsonInt(const Json& j) {
  if (j.is_number_unsigned()) {
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64 would turn into -1 and pass the range test.
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  } else if (!j.is_number_integer() || j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
             j.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(j.get<std::int64_t>());
}

Json ParseJsonText(const std::string& text, const std::string& file) {
  Json doc;
  LocatingSax sax(doc);
  if (Json::sax_parse(text, &sax)) return doc;
  // The position counts characters read. If parsing stops after 5 characters of "{\n  x}", the
  // line is 2, lineStart is 2 and the column is 5 - 2 = 3.
  const std::size_t at = std::min(sax.position_, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  // When the last character read is a newline the difference is 0, so it is raised to 1.
  const std::size_t column = std::max<std::size_t>(1, at - lineStart);
  std::string where = file + ":" + std::to_string(line) + ":" + std::to_string(column);
  if (!sax.object_.empty()) where += ": object '" + sax.object_ + "'";
  if (!sax.field_.empty()) where += ": field '" + sax.field_ + "'";
  throw LoadError(where + ": not valid JSON: " + sax.message_);
}

std::optional<float> JsonFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  // The range is tested on the double because converting one beyond float's range is undefined.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::string JsonReadProblem(const std::string& text, const std::string& file,
                            const std::function<void(const Json&)>& read) {
  try {
    read(ParseJsonText(text, file));
    return {};
  } catch (const LoadError& e) {
    const std::string problem = e.what();
    // ParseJsonText's messages name the file already.
    return problem.rfind(file + ":", 0) == 0 ? problem : file + ": " + problem;
  } catch (const nlohmann::json::exception& e) {
    return file + ": wrong value (" + e.what() + ")";
  }
}

bool ReadJsonFile(const std::string& text, const std::string& file, const std::string& fallback,
                  const std::function<void(const Json&)>& read) {
  const std::string problem = JsonReadProblem(text, file, read);
  if (problem.empty()) return true;
  LogLine(problem + "; " + fallback);
  return false;
}

}  // namespace engine
