// Fonts by design name, fallback faces, missing glyphs and the distance-field atlas.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "engine/text/utf8.h"
#include "tests/support/engine_fixture.h"

namespace {

class Fonts : public testing_support::EngineTest {
 protected:
  void SetUp() override { StartEngine(testing_support::RepoAssets(), false); }
};

TEST_F(Fonts, EveryDesignAndReplacementNameResolves) {
  engine::FontLibrary& lib = engine::FontLibrary::Shared();
  for (const char* name :
       {"HussarBdRC2CurrencySDF", "SohomaExtrabold_SDF", "SohomaExtrabold_SDF_DrawOnTop", "SohomaExtraBold_PackTitle",
        "OswaldBold_SDF", "NotoSansMonoCJKscBold_ChineseSimplified_SDF", "NotoSansMonoCJKscBold_ChineseTraditional_SDF",
        "NotoSansMonoCJKscBold_Jap_SDF", "NotoSansMonoCJKscBold_Korean_SDF", "NotoSansMonoCJKscBold_Russian_SDF"}) {
    engine::Font* f = lib.Find(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(lib.Find(std::string("Fonts/") + name), f) << "resource path form";
    EXPECT_GT(f->lineHeight(), 0.5f);
    EXPECT_GT(f->ascender(), 0.0f);
    EXPECT_LT(f->descender(), 0.0f);
  }
  EXPECT_EQ(lib.Find("oswaldbold_sdf"), lib.Find("OswaldBold_SDF"));
  EXPECT_TRUE(lib.Find("SohomaExtrabold_SDF_DrawOnTop")->drawOnTop());
  EXPECT_FALSE(lib.Find("SohomaExtrabold_SDF")->drawOnTop());
  EXPECT_EQ(lib.Find("NoSuchFont"), nullptr);
}

TEST_F(Fonts, UnknownFontUsesTheDefaultAndSaysSoOnce) {
  engine::FontLibrary& lib = engine::FontLibrary::Shared();
  engine::Font& f = lib.Get("Comic_SDF_NotShipped");
  EXPECT_EQ(&f, lib.Find("SohomaExtrabold_SDF"));
  lib.Get("Comic_SDF_NotShipped");
  int lines = 0;
  for (const auto& l : eng().log().lines()) lines += l.find("Comic_SDF_NotShipped") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// Each language's sample in the font the game shows it in: no box may appear.
TEST_F(Fonts, TwelveLanguagesAndCurrencySymbolsHaveGlyphs) {
  struct Case {
    const char* font;
    const char* text;
  } cases[] = {
      {"SohomaExtrabold_SDF", "LEVEL CLEARED 0123456789 !?.,:'%"},
      {"SohomaExtrabold_SDF", "ESPAÑOL ¡INICIO! SÍ Nível"},
      {"SohomaExtrabold_SDF", "FRANÇAIS C’EST PARTI ! Meilleur : 3"},
      {"SohomaExtrabold_SDF", "DEUTSCHE Züge LOS!"},
      {"SohomaExtrabold_SDF", "BAHASA Tingkat AYO!"},
      {"SohomaExtrabold_SDF", "PORTUGUÊS Nível VAI!"},
      {"OswaldBold_SDF", "ITALIANO Livello Mosse"},
      {"NotoSansMonoCJKscBold_Russian_SDF", "РУССКИЙ Уровень ВПЕРЕД! Ходов ЁЁ"},
      {"NotoSansMonoCJKscBold_ChineseSimplified_SDF", "简体中文 第1关 最佳：3 开始！"},
      {"NotoSansMonoCJKscBold_ChineseTraditional_SDF", "繁體中文 第1關 目標：3 開始！"},
      {"NotoSansMonoCJKscBold_Jap_SDF", "日本語 ポーズ ターゲット: 3 はい"},
      {"NotoSansMonoCJKscBold_Korean_SDF", "한국어 레벨 1 시작! 네"},
      {"HussarBdRC2CurrencySDF", "¥ $ ฿ € £ ₽ ₩ ₹"},
      {"NotoSansMonoCJKscBold_Jap_SDF", "¥$฿€£₽₩₹"},
      {"NotoSansMonoCJKscBold_Korean_SDF", "¥ $ ฿ € £ ₽ ₩ ₹"},
  };
  for (const auto& c : cases) {
    engine::Font& f = engine::FontLibrary::Shared().Get(c.font);
    for (char32_t ch : engine::DecodeUtf8(c.text)) {
      const engine::TextGlyph& g = f.Glyph(ch);
      EXPECT_FALSE(g.missing) << c.font << " lacks U+" << std::hex << static_cast<unsigned>(ch);
      if (ch != U' ') {
        EXPECT_TRUE(g.drawable) << c.text;
      }
      EXPECT_GT(g.advance, 0.0f) << c.text;
    }
  }
  EXPECT_FALSE(eng().log().Contains("drawing a box"));
}

// The character-set files list every character the game's texts use, per script: each font must
// draw all of its set without a box.
TEST_F(Fonts, EveryFontDrawsItsWholeCharacterSet) {
  engine::FontLibrary lib;
  for (const char* name :
       {"HussarBdRC2CurrencySDF", "SohomaExtrabold_SDF", "SohomaExtrabold_SDF_DrawOnTop", "SohomaExtraBold_PackTitle",
        "OswaldBold_SDF", "NotoSansMonoCJKscBold_ChineseSimplified_SDF", "NotoSansMonoCJKscBold_ChineseTraditional_SDF",
        "NotoSansMonoCJKscBold_Jap_SDF", "NotoSansMonoCJKscBold_Korean_SDF", "NotoSansMonoCJKscBold_Russian_SDF"}) {
    engine::Font& f = lib.Get(name);
    const std::u32string chars = lib.Charset(f);
    EXPECT_GT(chars.size(), 95u) << name << " (" << f.charset() << ")";  // the ASCII seed and more
    for (char32_t c : chars) EXPECT_FALSE(f.Glyph(c).missing) << name << " U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_FALSE(eng().log().Contains("drawing a box"));
}

TEST_F(Fonts, PrewarmReservesTheCharacterSetForTheNextRender) {
  engine::FontLibrary lib;
  engine::Font& f = lib.Get("NotoSansMonoCJKscBold_Korean_SDF");
  const int n = lib.Prewarm(f);
  EXPECT_GT(n, 200);
  EXPECT_GT(lib.pendingCount(), 200u);
  EXPECT_LE(lib.pendingCount(), static_cast<std::size_t>(n));  // the space draws nothing
  lib.RenderPending();
  EXPECT_EQ(lib.pendingCount(), 0u);
  EXPECT_EQ(lib.Prewarm(f), n);
  EXPECT_EQ(lib.pendingCount(), 0u);  // already there
}

TEST_F(Fonts, MissingGlyphDrawsABoxAndLogsOnce) {
  auto t = std::make_shared<engine::SdfText>();
  t->text = "A\U0010FFFD\U0010FFFDB";  // a private-use character no face has
  const auto& g = t->glyphs();
  ASSERT_EQ(g.size(), 4u);
  EXPECT_TRUE(g[1].isVisible);
  EXPECT_TRUE(g[2].isVisible);
  EXPECT_GT(g[1].topRight.x - g[1].bottomLeft.x, 0.1f);
  EXPECT_GT(g[3].bottomLeft.x, g[2].bottomLeft.x);  // the box advances the pen
  t->text = "\U0010FFFD";
  t->ForceMeshUpdate();
  int lines = 0;
  for (const auto& l : eng().log().lines()) lines += l.find("U+10FFFD") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// Distance fields: inside above the edge value, outside below, the same with one or many threads.
TEST_F(Fonts, CellsAreRenderedOnDemandTheSameOnEveryThreadCount) {
  const std::u32string sample = engine::DecodeUtf8("IOXabcdefghijklmnopqrstuvwxyzЖЯ中文日本語한국어");
  auto render = [&](int threads) {
    engine::FontLibrary lib;  // a private store, so nothing is rendered yet
    engine::Font& f = lib.Get("NotoSansMonoCJKscBold_Jap_SDF");
    std::vector<engine::TextGlyph> glyphs;
    for (char32_t c : sample) glyphs.push_back(f.Glyph(c));
    EXPECT_EQ(lib.pendingCount(), sample.size());
    EXPECT_EQ(lib.RenderPending(threads), static_cast<int>(sample.size()));
    EXPECT_EQ(lib.pendingCount(), 0u);
    const engine::AtlasPage& page = lib.atlas().page(0);
    // The middle of 'I' (the first cell) is inside the stem; a cell corner is outside.
    const engine::TextGlyph& i = glyphs[0];
    const int cx = static_cast<int>((i.uvMin.x + i.uvMax.x) * 0.5f * page.width);
    const int cy = static_cast<int>((i.uvMin.y + i.uvMax.y) * 0.5f * page.height);
    EXPECT_GT(page.pixels[static_cast<std::size_t>(cy) * page.width + cx], 128);
    const int corner = static_cast<int>(i.uvMin.x * page.width) + static_cast<int>(i.uvMax.y * page.height) * page.width;
    EXPECT_LT(page.pixels[static_cast<std::size_t>(corner)], 64);
    return page.pixels;
  };
  EXPECT_EQ(render(1), render(4));
}

TEST_F(Fonts, ManifestWithUnreadableFacesStillDrawsText) {
  assets.Write("fonts/fonts.json", R"({
    "faces": {"Gone": {"file": "/nonexistent/Gone.ttf"}},
    "fonts": {"SohomaExtrabold_SDF": {"faces": ["Gone", "AlsoUnknown"]}}
  })");
  engine_.reset();
  StartEngine(assets.str(), false);
  engine::FontLibrary lib;
  engine::Font& f = lib.Get("SohomaExtrabold_SDF");
  EXPECT_TRUE(f.Glyph(U'A').drawable);  // the last-resort face steps in
  EXPECT_TRUE(eng().log().Contains("'Gone' has no readable file"));
  EXPECT_TRUE(eng().log().Contains("unknown face 'AlsoUnknown'"));

  assets.Write("fonts/fonts.json", "{ not json");
  engine_.reset();
  StartEngine(assets.str(), false);
  engine::FontLibrary broken;
  EXPECT_TRUE(broken.Get("Anything").Glyph(U'A').drawable);
  EXPECT_TRUE(eng().log().Contains("not valid JSON"));
}

// Faces open when a text first needs them: a damaged file no text uses costs nothing and says
// nothing; one a text needs is named once, and the text and its line metrics come from the next
// face of the chain.
TEST_F(Fonts, FacesOpenWhenFirstNeeded) {
  assets.Write("fonts/damaged.ttf", "not a font");
  assets.Write("fonts/fonts.json", R"({
    "faces": {"Damaged": {"file": "damaged.ttf"}, "Unused": {"file": "damaged.ttf", "index": 1},
              "Sans": {"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    "fallback": ["Sans"],
    "fonts": {"SohomaExtrabold_SDF": {"faces": ["Damaged"]}, "Other": {"faces": ["Unused"]},
              "Plain": {"faces": ["Sans"]}}
  })");
  engine_.reset();
  StartEngine(assets.str(), false);
  engine::FontLibrary lib;
  engine::Font& f = lib.Get("SohomaExtrabold_SDF");
  EXPECT_FALSE(eng().log().Contains("cannot open"));
  EXPECT_TRUE(f.Glyph(U'A').drawable);
  EXPECT_TRUE(f.Glyph(U'B').drawable);
  EXPECT_FLOAT_EQ(f.lineHeight(), lib.Get("Plain").lineHeight());
  int lines = 0;
  for (const auto& l : eng().log().lines()) lines += l.find("cannot open the font file") != std::string::npos;
  EXPECT_EQ(lines, 1);  // the unused face of the same file was never opened
}

}  // namespace
