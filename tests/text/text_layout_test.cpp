// SDF text and text mesh layout: alignment, auto-size, glyph facts, editable vertices, wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "tests/support/engine_fixture.h"

namespace {

// The limits start inverted, so the first vertex sets all four. lowest() is used because min() is
// the smallest positive float. An empty mesh leaves them inverted.
struct Extent {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
};

Extent MeshExtent(const engine::Mesh& m) {
  Extent e;
  for (const auto& v : m.vertices) {
    e.minX = std::min(e.minX, v.x);
    e.maxX = std::max(e.maxX, v.x);
    e.minY = std::min(e.minY, v.y);
    e.maxY = std::max(e.maxY, v.y);
  }
  return e;
}

class SdfTextLayout : public testing_support::EngineTest {
 protected:
  void SetUp() override { StartEngine(testing_support::RepoAssets(), false); }
  // The box is 10 by 4 around the origin, so its edges are at x = -5 and 5 and y = -2 and 2. At
  // font size 1 the value of pad() applies unscaled.
  std::shared_ptr<engine::SdfText> Text(const std::string& s, engine::TextAlignment a = engine::TextAlignment::Center) {
    auto t = std::make_shared<engine::SdfText>();
    t->text = s;
    t->alignment = a;
    t->rectSize = {10.0f, 4.0f};
    t->fontSize = 1.0f;
    return t;
  }
  // The SDF padding around each quad, in local units at size 1.
  float pad() { return engine::FontLibrary::Shared().spreadEm(); }
};

TEST_F(SdfTextLayout, HorizontalAlignmentPlacesTheLineInTheBox) {
  using A = engine::TextAlignment;
  auto left = Text("MENU", A::Left), centre = Text("MENU", A::Center), right = Text("MENU", A::Right);
  Extent l = MeshExtent(left->mesh()), c = MeshExtent(centre->mesh()), r = MeshExtent(right->mesh());
  // The ink starts at the box edge; quads reach out by the distance-field padding.
  EXPECT_NEAR(l.minX, -5.0f - pad(), 0.15f);
  EXPECT_NEAR(r.maxX, 5.0f + pad(), 0.15f);
  // A centred line reaches equally far to both sides, so its limits mirror each other around zero.
  EXPECT_NEAR(c.minX, -c.maxX, 0.1f);
  // Same width wherever it is placed.
  EXPECT_NEAR(l.maxX - l.minX, r.maxX - r.minX, 1e-4f);
  EXPECT_LT(l.maxX, c.maxX);
  EXPECT_LT(c.maxX, r.maxX);
}

TEST_F(SdfTextLayout, VerticalAlignmentAndLines) {
  using A = engine::TextAlignment;
  auto top = Text("A\nB", A::Top), bottom = Text("A\nB", A::Bottom), middle = Text("A\nB", A::Center);
  Extent tp = MeshExtent(top->mesh()), b = MeshExtent(bottom->mesh()), m = MeshExtent(middle->mesh());
  EXPECT_LE(tp.maxY, 2.0f + pad() + 1e-3f);
  // The lower bound shows that the text is really near the top edge at 2, since text anywhere
  // below that edge would pass the check above.
  EXPECT_GT(tp.maxY, 1.0f);
  EXPECT_GE(b.minY, -2.0f - pad() - 1e-3f);
  EXPECT_LT(b.minY, -1.0f);
  EXPECT_GT(m.maxY, 0.0f);
  EXPECT_LT(m.minY, 0.0f);
  const auto& g = top->glyphs();
  // The line break keeps its own entry, so glyph indexes match character indexes and 'B' is at 2.
  ASSERT_EQ(g.size(), 3u);  // 'A', '\n', 'B'
  EXPECT_GT(g[0].baseLine, g[2].baseLine);  // the second line sits lower
  EXPECT_FALSE(g[1].isVisible);
}

TEST_F(SdfTextLayout, GlyphInfoSkipsSpacesAndIndexesFourVerticesEach) {
  auto t = Text("GO  ON!");
  const auto& g = t->glyphs();
  ASSERT_EQ(g.size(), 7u);
  // Only visible glyphs take vertices. "GO  ON!" gives G 0, O 4, nothing for the two spaces, O 8,
  // N 12 and ! 16, which ends at 20 vertices and 30 indices.
  int expected = 0;
  for (const auto& info : g) {
    if (info.character == U' ') {
      EXPECT_FALSE(info.isVisible);
      continue;
    }
    EXPECT_TRUE(info.isVisible);
    EXPECT_EQ(info.vertexIndex, expected);
    EXPECT_EQ(info.materialIndex, 0);
    EXPECT_FLOAT_EQ(info.baseLine, g[0].baseLine);
    EXPECT_LT(info.bottomLeft.x, info.topRight.x);
    expected += 4;
  }
  EXPECT_EQ(t->mesh().vertices.size(), static_cast<std::size_t>(expected));
  // Two triangles for each quad, six indices for four vertices.
  EXPECT_EQ(t->mesh().indices.size(), static_cast<std::size_t>(expected / 4 * 6));
  ASSERT_EQ(t->subMeshes_.size(), 1u);
  // Corner order: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
  const auto& v = t->mesh().vertices;
  EXPECT_LT(v[0].y, v[1].y);
  EXPECT_LT(v[1].x, v[2].x);
  EXPECT_GT(v[2].y, v[3].y);
  // The left edge is vertical: the glyphs are not slanted.
  EXPECT_FLOAT_EQ(v[0].x, v[1].x);
}

TEST_F(SdfTextLayout, AutoSizeFitsBetweenMinimumAndMaximum) {
  // Too long for a 6 unit line at size 3.0 but able to fit above 0.1, so the result must lie
  // strictly between the bounds.
  auto t = Text("PLEASE SEND US AN EMAIL AND LET US KNOW WHY");
  t->enableAutoSizing = true;
  t->fontSizeMin = 0.1f;
  t->fontSizeMax = 3.0f;
  t->rectSize = {6.0f, 1.0f};
  t->ForceMeshUpdate();
  const float fitted = t->fontSizeFitted();
  EXPECT_GT(fitted, 0.1f);
  EXPECT_LT(fitted, 3.0f);
  Extent e = MeshExtent(t->mesh());
  // The padding scales with the fitted size and is on both sides; what remains after taking it off
  // twice is the ink, which must fit the width of 6.
  EXPECT_LE(e.maxX - e.minX - 2 * pad() * fitted, 6.0f + 1e-3f);

  t->rectSize = {12.0f, 1.0f};  // a wider box lets it grow
  t->ForceMeshUpdate();
  EXPECT_GT(t->fontSizeFitted(), fitted);

  auto shortText = Text("OK");
  // Two letters fit the 10 by 4 box even at the maximum, so the fitted size stops there.
  shortText->enableAutoSizing = true;
  shortText->fontSizeMin = 0.5f;
  shortText->fontSizeMax = 1.5f;
  shortText->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(shortText->fontSizeFitted(), 1.5f);

  // At the minimum size this is still wider than the box; the text then overflows instead of
  // shrinking further.
  auto tooLong = Text(std::string(200, 'W'));
  tooLong->enableAutoSizing = true;
  tooLong->fontSizeMin = 0.5f;
  tooLong->fontSizeMax = 1.5f;
  tooLong->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(tooLong->fontSizeFitted(), 0.5f);  // never below the minimum

  // Without auto-sizing the fitted size is simply the font size.
  auto fixed = Text("OK");
  fixed->fontSize = 0.7f;
  fixed->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(fixed->fontSizeFitted(), 0.7f);
}

TEST_F(SdfTextLayout, EditedVerticesSurviveUntilTheTextChanges) {
  auto t = Text("HINT");
  const std::uint64_t before = t->mesh().version;
  // mesh() gives a reference to the kept mesh, so the edit goes straight into it. UpdateVertexData
  // then raises the version without laying the text out again.
  t->mesh().vertices[0].y += 5.0f;
  const float edited = t->mesh().vertices[0].y;
  t->UpdateVertexData();
  EXPECT_GT(t->mesh().version, before);              // the renderer re-uploads
  EXPECT_FLOAT_EQ(t->mesh().vertices[0].y, edited);  // no rebuild while nothing changed
  t->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(t->mesh().vertices[0].y, edited - 5.0f);  // a forced rebuild is flat again
  // Edited once more, so that the changed text has something to discard.
  t->mesh().vertices[0].y += 5.0f;
  t->text = "HINTS";
  // Only y can be compared here: the added letter moves the centred line sideways but not up or
  // down.
  EXPECT_FLOAT_EQ(t->mesh().vertices[0].y, edited - 5.0f);  // a changed text rebuilds
  EXPECT_EQ(t->glyphs().size(), 5u);
}

TEST_F(SdfTextLayout, EmptyTextHasNoGlyphs) {
  auto t = Text("");
  EXPECT_TRUE(t->glyphs().empty());
  EXPECT_TRUE(t->mesh().vertices.empty());
  // No text means no submesh at all, not one submesh without indices.
  EXPECT_TRUE(t->subMeshes_.empty());
}

TEST_F(SdfTextLayout, WordWrappingBreaksAtSpacesAndBetweenCjkCharacters) {
  auto t = Text("USE HINTS WHEN YOU GET STUCK.", engine::TextAlignment::TopLeft);
  // A width of 4 puts the right edge at 2; the height leaves room for several lines.
  t->rectSize = {4.0f, 10.0f};
  t->wordWrapping = true;
  const auto& g = t->glyphs();
  // Lines go downwards, so any baseline below that of the first glyph proves a wrap.
  float lowest = g[0].baseLine;
  for (const auto& info : g) lowest = std::min(lowest, info.baseLine);
  EXPECT_LT(lowest, g[0].baseLine);  // more than one line
  Extent e = MeshExtent(t->mesh());
  EXPECT_LE(e.maxX, 2.0f + pad() + 1e-3f);
  // Words stay whole: every letter of "HINTS" shares one baseline.
  for (int i = 4; i < 9; ++i) EXPECT_FLOAT_EQ(g[i].baseLine, g[4].baseLine);

  // There are no spaces in this text, so a second line can only come from a break between two
  // characters.
  auto cjk = Text("请发送电子邮件告诉我们原因", engine::TextAlignment::TopLeft);
  cjk->font = "NotoSansMonoCJKscBold_ChineseSimplified_SDF";
  cjk->rectSize = {4.0f, 10.0f};
  cjk->wordWrapping = true;
  const auto& cg = cjk->glyphs();
  EXPECT_LT(cg.back().baseLine, cg.front().baseLine);
  EXPECT_LE(MeshExtent(cjk->mesh()).maxX, 2.0f + pad() + 1e-3f);
}

// Line breaks respect the script: no line starts with a closing mark, a wrapped last line never
// holds one character alone, and French keeps "JEU ?" together across its no-break space.
TEST_F(SdfTextLayout, LineBreaksKeepMarksAndLastCharactersWithTheirNeighbours) {
  // Recovers the lines from the glyphs: a baseline that differs from the previous glyph's starts a
  // new line. Exact comparison relies on the glyphs of one line sharing the same value.
  auto Lines = [](engine::SdfText& t) {
    std::vector<std::u32string> lines;
    float baseline = 1e9f;
    for (const auto& g : t.glyphs()) {
      if (lines.empty() || g.baseLine != baseline) lines.emplace_back();
      baseline = g.baseLine;
      lines.back() += g.character;
    }
    return lines;
  };
  // Kana and CJK marks are all one advance wide; boxes are whole numbers of them.
  const float em = engine::FontLibrary::Shared().Get("NotoSansMonoCJKscBold_Jap_SDF").Glyph(U'あ').advance;
  auto ja = Text("あいう。えお", engine::TextAlignment::TopLeft);
  ja->font = "NotoSansMonoCJKscBold_Jap_SDF";
  // Room for three characters, with a little slack for rounding. Filling each line would give
  // "あいう" and then "。えお", so う moves down to keep the mark off the line start. "う。え" would then
  // fit, but it would leave お alone, so え moves down too.
  ja->rectSize = {3.0f * em + 0.01f, 10.0f};
  ja->wordWrapping = true;
  EXPECT_EQ(Lines(*ja), (std::vector<std::u32string>{U"あい", U"う。", U"えお"}));

  auto clear = Text("レベルクリア", engine::TextAlignment::TopLeft);
  clear->font = "NotoSansMonoCJKscBold_Jap_SDF";
  // Six characters in a width of five: a full first line would leave ア alone, so リ goes down with
  // it.
  clear->rectSize = {5.0f * em + 0.01f, 10.0f};
  clear->wordWrapping = true;
  EXPECT_EQ(Lines(*clear), (std::vector<std::u32string>{U"レベルク", U"リア"}));

  auto fr = Text("NOTER LE JEU\u00a0?", engine::TextAlignment::TopLeft);
  fr->rectSize = {6.5f, 10.0f};
  fr->wordWrapping = true;
  const std::vector<std::u32string> lines = Lines(*fr);
  // A single line would also end in "?", so the wrap itself has to be proved first.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back().substr(0, 3), U"JEU");
  EXPECT_EQ(lines.back().back(), U'?');
}

TEST_F(SdfTextLayout, TextMeshAnchorsAtTheOrigin) {
  using A = engine::TextAlignment;
  engine::TextMesh left, right;
  left.text = right.text = "Best: 12";
  // A text mesh has no box: the anchor names the side of the text that sits at the origin, so
  // left-anchored text grows to the right and right-anchored text to the left.
  left.anchor = A::Left;
  right.anchor = A::Right;
  left.characterSize = right.characterSize = 0.5f;
  Extent l = MeshExtent(left.mesh()), r = MeshExtent(right.mesh());
  // The padding is halved along with the character size.
  EXPECT_NEAR(l.minX, -pad() * 0.5f, 0.1f);
  EXPECT_NEAR(r.maxX, pad() * 0.5f, 0.1f);
  EXPECT_NEAR(l.maxX - l.minX, r.maxX - r.minX, 1e-4f);
  left.characterSize = 1.0f;  // changing a field rebuilds
  // l was measured by value before the change, so it still holds the width at size 0.5.
  EXPECT_GT(MeshExtent(left.mesh()).maxX - MeshExtent(left.mesh()).minX, l.maxX - l.minX);
}

}  // namespace
