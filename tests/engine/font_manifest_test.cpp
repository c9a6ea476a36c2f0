// The font manifest reader: wrong types and numbers out of range are load errors naming the
// place, and a font library over such a manifest still draws text.
#include <gtest/gtest.h>

#include "engine/text/font_manifest.h"
#include "engine/text/fonts.h"
#include "tests/support/engine_fixture.h"

namespace {

// Returns the load error's text, or an empty string when the manifest is accepted. An accepted bad
// manifest therefore fails the search for the expected message, and an exception of another type
// fails the test by escaping.
std::string ManifestError(const std::string& text) {
  try {
    engine::ParseFontManifest(text, "fonts.json");
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  return "";
}

// A face's file may be one string or an array, and both forms appear here. Faces come back in the
// order of the text, so A is at index 0.
TEST(FontManifest, ReadsFacesFontsAndSettings) {
  engine::FontManifest m = engine::ParseFontManifest(R"({"sdf": {"pixelSize": 48, "spread": 5},
      "faces": {"A": {"file": ["a.ttf", "b.ttf"], "index": 2}, "B": {"file": "b.ttf"}},
      "fallback": ["B"], "default": "F",
      "fonts": {"F": {"faces": ["A"], "drawOnTop": true, "charset": "Korean"}}})", "fonts.json");
  EXPECT_EQ(m.pixelSize, 48);
  EXPECT_EQ(m.spread, 5);
  ASSERT_EQ(m.faces.size(), 2u);
  EXPECT_EQ(m.faces[0].files, (std::vector<std::string>{"a.ttf", "b.ttf"}));
  EXPECT_EQ(m.faces[0].index, 2);
  EXPECT_EQ(m.fallback, std::vector<std::string>{"B"});
  ASSERT_EQ(m.fonts.size(), 1u);
  EXPECT_TRUE(m.fonts[0].drawOnTop);
  EXPECT_EQ(m.fonts[0].charset, "Korean");
}

// Nested errors give the path of the object, such as faces/A, and then the field. Two numbers fail
// differently: 1e309 is beyond the largest double and is refused as JSON, while 99999999999 is
// valid JSON but too big for a 32-bit integer.
TEST(FontManifest, WrongTypesAndRangesNameObjectAndField) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"sdf": 5})", "fonts.json: field 'sdf': expected an object"},
      {R"({"sdf": {"pixelSize": "big"}})", "object 'sdf': field 'pixelSize': expected a whole number"},
      {R"({"sdf": {"spread": 1e309}})", "field 'spread': not valid JSON"},
      {R"({"sdf": {"pixelSize": 99999999999}})", "field 'pixelSize': whole number out of range"},
      {R"({"faces": {"A": {"file": 3}}})", "object 'faces/A': field 'file': expected a string or an array"},
      {R"({"faces": {"A": {"index": -1}}})", "object 'faces/A': field 'index': expected 0 or more"},
      {R"({"fonts": {"F": {"drawOnTop": "yes"}}})", "object 'fonts/F': field 'drawOnTop': expected true or false"},
      {R"({"fonts": {"F": {"faces": [1]}}})", "object 'fonts/F': field 'faces': expected an array of strings"},
      {R"({"default": 7})", "field 'default': expected a string"},
      {R"([1, 2])", "fonts.json: expected an object"},
  };
  for (const auto& c : cases) {
    const std::string msg = ManifestError(c.text);
    // Only a part of the message is compared, so a case may leave out the file name; the first and
    // last cases include it.
    EXPECT_NE(msg.find(c.expected), std::string::npos) << c.text << " -> " << msg;
  }
}

class FontLibraryOverBadManifest : public testing_support::EngineTest {};

TEST_F(FontLibraryOverBadManifest, LogsWhereAndDrawsWithTheFallbackFace) {
  // The manifest is written before the engine starts. Its font entry is fine by itself, but the
  // bad pixelSize makes the file a load error.
  assets.Write("fonts/fonts.json", R"({"sdf": {"pixelSize": "big"}, "fonts": {"F": {}}})");
  StartEngine(assets.str(), false);
  engine::FontLibrary lib;
  // Asking for F must still give a glyph that can be drawn, so a broken manifest costs the chosen
  // face and not the text.
  EXPECT_TRUE(lib.Get("F").Glyph(U'A').drawable);
  EXPECT_TRUE(eng().log().Contains("object 'sdf': field 'pixelSize'")) << testing::PrintToString(eng().log().lines());
}

}  // namespace
