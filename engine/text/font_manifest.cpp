// Font manifest reading with checked types.
#include "engine/text/font_manifest.h"

#include "engine/core/json_text.h"

namespace engine {

namespace {

// Typed access to the manifest's fields. In the accessors a missing key yields an empty or default
// result, while a key of the wrong type ends in Fail. The file name is held by reference, so the
// string must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Builds messages such as "fonts.json: object 'faces/Title': field 'index': expected 0 or more";
  // an empty object or field is left out. Because it never returns, code after a failed check can
  // rely on the type.
  [[noreturn]] void Fail(const std::string& object, const std::string& field, const std::string& msg) const {
    std::string where = file_;
    if (!object.empty()) where += ": object '" + object + "'";
    if (!field.empty()) where += ": field '" + field + "'";
    throw LoadError(where + ": " + msg);
  }
  // The result points into parent, so it is valid only while that document lives; null means the
  // key is absent.
  const Json* Object(const Json& parent, const char* key, const std::string& object) const {
    if (!parent.contains(key)) return nullptr;
    const Json& j = parent[key];
    if (!j.is_object()) Fail(object, key, "expected an object");
    return &j;
  }
  std::optional<int> Int(const Json& parent, const char* key, const std::string& object) const {
    if (!parent.contains(key)) return std::nullopt;
    const Json& j = parent[key];
    if (!j.is_number_integer()) Fail(object, key, "expected a whole number");
    // A value can be a whole number and still not fit an int, which gets its own message.
    const std::optional<int> i = JsonInt(j);
    if (!i) Fail(object, key, "whole number out of range");
    return i;
  }
  bool Bool(const Json& parent, const char* key, const std::string& object, bool def) const {
    if (!parent.contains(key)) return def;
    if (!parent[key].is_boolean()) Fail(object, key, "expected true or false");
    return parent[key].get<bool>();
  }
  std::string String(const Json& parent, const char* key, const std::string& object) const {
    if (!parent.contains(key)) return {};
    if (!parent[key].is_string()) Fail(object, key, "expected a string");
    return parent[key].get<std::string>();
  }
  // A string or an array of strings.
  std::vector<std::string> Strings(const Json& parent, const char* key, const std::string& object) const {
    std::vector<std::string> out;
    if (!parent.contains(key)) return out;
    const Json& j = parent[key];
    // A lone string counts as a list of one, so "file": "a.ttf" reads the same as "file":
    // ["a.ttf"].
    if (j.is_string()) return {j.get<std::string>()};
    if (!j.is_array()) Fail(object, key, "expected a string or an array of strings");
    for (const Json& e : j) {
      if (!e.is_string()) Fail(object, key, "expected an array of strings");
      out.push_back(e.get<std::string>());
    }
    return out;
  }

 private:
  const std::string& file_;
};

}  // namespace

FontManifest ParseFontManifest(const std::string& text, const std::string& file) {
  const Json j = ParseJsonText(text, file);
  Reader r(file);
  if (!j.is_object()) r.Fail("", "", "expected an object");
  FontManifest m;
  if (const Json* sdf = r.Object(j, "sdf", "")) {
    // Absent settings stay empty so that FontLibrary can keep its own values. The range is not
    // checked here either: LoadManifest clamps both numbers.
    m.pixelSize = r.Int(*sdf, "pixelSize", "sdf");
    m.spread = r.Int(*sdf, "spread", "sdf");
  }
  if (const Json* faces = r.Object(j, "faces", "")) {
    for (auto it = faces->begin(); it != faces->end(); ++it) {
      const std::string object = "faces/" + it.key();
      if (!it->is_object()) r.Fail(object, "", "expected an object");
      FontManifest::Face f;
      f.name = it.key();
      f.files = r.Strings(*it, "file", object);
      // A missing index means the first face of the file. Negative ones are refused below, because
      // FreeType does not take them as the number of a face to open.
      f.index = r.Int(*it, "index", object).value_or(0);
      if (f.index < 0) r.Fail(object, "index", "expected 0 or more");
      m.faces.push_back(std::move(f));
    }
  }
  m.fallback = r.Strings(j, "fallback", "");
  m.defaultFont = r.String(j, "default", "");
  if (const Json* fonts = r.Object(j, "fonts", "")) {
    for (auto it = fonts->begin(); it != fonts->end(); ++it) {
      const std::string object = "fonts/" + it.key();
      if (!it->is_object()) r.Fail(object, "", "expected an object");
      FontManifest::Entry e;
      e.name = it.key();
      // Face names are not matched against the "faces" section here; LoadManifest does that, and
      // logs and skips the unknown ones.
      e.faces = r.Strings(*it, "faces", object);
      e.drawOnTop = r.Bool(*it, "drawOnTop", object, false);
      e.charset = r.String(*it, "charset", object);
      m.fonts.push_back(std::move(e));
    }
  }
  return m;
}

}  // namespace engine
