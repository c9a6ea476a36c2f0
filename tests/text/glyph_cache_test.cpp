// The baked glyph cache: its cells are the rendered ones, and a damaged or foreign cache is never
// trusted (the cells are rendered instead, the same as without a cache).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/font_face.h"
#include "engine/text/fonts.h"
#include "engine/text/glyph_cache.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own asset tree and a cache baked from it, so cached and freshly rendered
// cells come from the same font file and can be compared byte for byte.
class GlyphCacheTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    fs::create_directories(assets.path() / "fonts");
    // The font is copied so that a test can change its timestamp without touching the system's
    // file. copy_file throws when the source is missing, which fails the test.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", assets.path() / "fonts" / "Sans.ttf");
    assets.Write("fonts/fonts.json", R"({
      "faces": {"Sans": {"file": "Sans.ttf"}},
      "fonts": {"SohomaExtrabold_SDF": {"faces": ["Sans"], "charset": "Tiny"}}
    })");
    // These three characters are all that is baked, hence the size of 3 expected from the opened
    // cache.
    assets.Write("fonts/charsets/_GeneratedCharacterSetTiny.txt", "AB?");
    StartEngine(assets.str(), false);
    cache = (assets.path() / "glyphs.cache").string();
    engine::FontLibrary baker;
    std::string problem;
    ASSERT_TRUE(baker.BakeGlyphCache(cache, problem)) << problem;
  }
  // The first atlas page after the text's glyphs are rendered, through a cache or without one.
  static std::vector<std::uint8_t> Rendered(engine::FontLibrary& lib, const std::u32string& text) {
    // Glyphs are asked for first and drawn together by RenderPending; the page is read only after
    // that. It is returned by value, so it outlives the local library in Fresh.
    for (char32_t c : text) lib.Get("SohomaExtrabold_SDF").Glyph(c);
    lib.RenderPending();
    return lib.atlas().page(0).pixels;
  }
  std::vector<std::uint8_t> Fresh(const std::u32string& text) {
    engine::FontLibrary lib;
    return Rendered(lib, text);
  }
  std::string File() const {
    std::ifstream in(cache, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Rewrite(const std::string& bytes) const {
    // Truncating matters for the shorter cases: otherwise the tail of the previous file would
    // remain.
    std::ofstream out(cache, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string cache;
};

TEST_F(GlyphCacheTest, CachedCellsAreTheRenderedOnes) {
  engine::FontLibrary lib;
  std::string problem;
  ASSERT_TRUE(lib.UseGlyphCache(cache, problem)) << problem;
  EXPECT_EQ(Rendered(lib, U"ABBA?Z"), Fresh(U"ABBA?Z"));  // Z is not in the cache: rendered

  engine::GlyphCacheSettings settings{40, 6, engine::FreeTypeLibrary(6).version()};
  auto opened = engine::GlyphCache::Open(cache, settings, problem);
  ASSERT_TRUE(opened) << problem;
  EXPECT_EQ(opened->size(), 3u);
  // One differing setting, 41 in place of 40, is enough for Open to refuse the file and give its
  // reason.
  EXPECT_FALSE(engine::GlyphCache::Open(cache, {41, 6, settings.freetypeVersion}, problem));
  EXPECT_EQ(problem, "made with other font settings");
}

TEST_F(GlyphCacheTest, DamagedCachesAreNotTrusted) {
  // Read before the loop, which overwrites the file with each damaged version.
  const std::string good = File();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the index", good.substr(0, 60)},
      {"cut in the pixels", good.substr(0, good.size() - 10)},
      {"a byte of the index changed", [&] { std::string b = good; b[30] ^= 0x5A; return b; }()},
      {"a byte of the pixels changed", [&] { std::string b = good; b[b.size() - 40] ^= 0x5A; return b; }()},
      {"not a cache", std::string(good.size(), 'x')},
  };
  const std::vector<std::uint8_t> fresh = Fresh(U"AB?");
  for (const auto& c : cases) {
    Rewrite(c.bytes);
    // Cleared for each case, so that a message from the previous one cannot satisfy the check
    // below.
    eng().log().ClearLines();
    engine::FontLibrary lib;
    std::string problem;
    // The result is not checked, since damage may be reported on opening or later. The log is read
    // after rendering, so either message counts.
    lib.UseGlyphCache(cache, problem);
    EXPECT_EQ(Rendered(lib, U"AB?"), fresh) << c.what;
    EXPECT_TRUE(eng().log().Contains("glyph cache " + cache + " not used") ||
                eng().log().Contains("the glyph cache is damaged"))
        << c.what;
  }
}

TEST_F(GlyphCacheTest, CellsOfAChangedFontFileAreLeftOut) {
  // The bytes stay the same and only the time moves, by a full hour so that a coarse file clock
  // still shows it.
  fs::last_write_time(assets.path() / "fonts" / "Sans.ttf", fs::file_time_type::clock::now() + std::chrono::hours(1));
  engine::FontLibrary lib;
  std::string problem;
  // Stale cells do not make the cache unusable: it opens, but with no cells in it.
  ASSERT_TRUE(lib.UseGlyphCache(cache, problem)) << problem;
  auto opened = engine::GlyphCache::Open(cache, {40, 6, engine::FreeTypeLibrary(6).version()}, problem);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->size(), 0u);
  EXPECT_EQ(Rendered(lib, U"AB"), Fresh(U"AB"));
}

}  // namespace
