// Curved title text: glyphs lifted and turned by the curve, repeatable refreshes, edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/render/text.h"
#include "localisation/curved_text.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using quenza::CurvedText;

// The tests compare glyph quads copied from a text's mesh before and after
// CurvedText::RefreshCurve bends it. RefreshCurve works from a freshly generated flat mesh, sets
// CurveScale from the text's width, then lifts and turns each visible glyph by VertexCurve. Since
// Flat regenerates the mesh and so undoes any bend, it has to be called before the refresh, and
// Bent after it. The last fixture loads the component from a scene file and lets the start step do
// the bending.
struct Quad {
  glm::vec3 v[4];
};

// A glyph owns four consecutive vertices from vertexIndex on. They are copied, so a later
// regeneration of the mesh does not change a quad already taken.
Quad QuadOf(engine::SdfText& t, const engine::GlyphInfo& g) {
  Quad q;
  for (int k = 0; k < 4; ++k) q.v[k] = t.mesh().vertices[static_cast<std::size_t>(g.vertexIndex + k)];
  return q;
}

// Angle of the glyph's bottom edge, degrees counter-clockwise from +x.
float Tilt(const Quad& q) {
  // Corners 0 and 3 are the left and right ends of the bottom edge; 57.29578 is 180 divided by pi.
  const glm::vec3 e = q.v[3] - q.v[0];
  return std::atan2(e.y, e.x) * 57.29578f;
}

glm::vec3 Centre(const Quad& q) { return (q.v[0] + q.v[1] + q.v[2] + q.v[3]) * 0.25f; }

class CurvedTitle : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(testing_support::RepoAssets(), false);
    scene_ = std::make_unique<engine::Scene>("Curves");
    auto& obj = scene_->CreateObject("Title");
    text = obj.AddComponent<engine::SdfText>();
    text->text = "LEVEL CLEARED";
    text->fontSize = 1.0f;
    text->rectSize = {20.0f, 3.0f};
    curve = obj.AddComponent<CurvedText>();
  }
  void TearDown() override {
    // The scene owns the text and curve components, so it is destroyed while the engine is still
    // running.
    scene_.reset();
    EngineTest::TearDown();
  }
  // The flat layout of the current text, for comparison.
  std::vector<Quad> Flat() {
    text->ForceMeshUpdate();
    std::vector<Quad> out;
    for (const auto& g : text->glyphs())
      if (g.isVisible) out.push_back(QuadOf(*text, g));
    return out;
  }
  // Reads the mesh as it stands without forcing an update. The result is bent only if RefreshCurve
  // ran after the last change to the text.
  std::vector<Quad> Bent() {
    std::vector<Quad> out;
    for (const auto& g : text->glyphs())
      if (g.isVisible) out.push_back(QuadOf(*text, g));
    return out;
  }
  // Measures from the leftmost to the rightmost corner of the visible glyphs. An empty list would
  // give a huge negative number, so callers need at least one quad.
  float Width(const std::vector<Quad>& quads) {
    float lo = 1e9f, hi = -1e9f;
    for (const Quad& q : quads)
      for (const auto& v : q.v) {
        lo = std::min(lo, v.x);
        hi = std::max(hi, v.x);
      }
    return hi - lo;
  }

  std::unique_ptr<engine::Scene> scene_;
  engine::SdfText* text = nullptr;
  CurvedText* curve = nullptr;
};

TEST_F(CurvedTitle, ConstantCurveLiftsEveryGlyphWithoutTurningIt) {
  curve->VertexCurve = AnimationCurve({{0, 0.05f, 0, 0}, {1, 0.05f, 0, 0}});
  auto flat = Flat();
  curve->RefreshCurve();
  auto bent = Bent();
  ASSERT_EQ(flat.size(), bent.size());
  ASSERT_FALSE(flat.empty());
  // The scale is the flat width raised to the power 1.65.
  EXPECT_NEAR(curve->CurveScale, std::pow(Width(flat), 1.65f), 1e-3f);
  // Every glyph is also lowered by 0.017 of the scale, so a constant height of 0.05 leaves a net
  // lift of 0.033 times the scale.
  const float lift = 0.05f * curve->CurveScale - 0.017f * curve->CurveScale;
  for (std::size_t i = 0; i < flat.size(); ++i)
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(bent[i].v[k].x, flat[i].v[k].x, 1e-3f);
      EXPECT_NEAR(bent[i].v[k].y, flat[i].v[k].y + lift, 1e-3f);
    }
}

TEST_F(CurvedTitle, RisingCurveTurnsGlyphsToItsSlope) {
  curve->VertexCurve = AnimationCurve({{0, 0, 0.02f, 0.02f}, {1, 0.02f, 0.02f, 0.02f}});  // a straight ramp
  auto flat = Flat();
  curve->RefreshCurve();
  auto bent = Bent();
  const float w = Width(flat);
  // The ramp rises 0.02 times the scale over the full width, so the slope is that rise divided by
  // the width.
  const float expected = std::atan(0.02f * curve->CurveScale / w) * 57.29578f;
  // Without this lower bound, a nearly flat result could pass the tilt checks below.
  EXPECT_GT(expected, 1.0f);
  for (std::size_t i = 0; i < bent.size(); ++i) {
    EXPECT_NEAR(Tilt(bent[i]), expected, 0.05f) << "glyph " << i;
    if (i > 0) {
      EXPECT_GT(Centre(bent[i]).y, Centre(bent[i - 1]).y);  // further right, higher
    }
    // The quad keeps its shape: turned, not stretched.
    EXPECT_NEAR(glm::length(bent[i].v[2] - bent[i].v[0]), glm::length(flat[i].v[2] - flat[i].v[0]), 1e-3f);
  }
}

// Each glyph's baseline middle ends up at the curve's height for its place across the text, and
// the glyph is turned to the curve's slope there; with the default curve the top is a quarter in.
TEST_F(CurvedTitle, DefaultCurveLiftsEachGlyphToItsHeightAndSlope) {
  // Identical letters spread the glyph middles evenly across the width, giving regular samples of
  // the curve.
  text->text = "MMMMMMMMMMMMMMMMMMMMM";
  text->fontSize = 0.2f;
  auto flat = Flat();
  std::vector<float> baselines;
  // Baselines are read while the layout is still flat. The text is one line, so the first baseline
  // serves for all glyphs below.
  for (const auto& g : text->glyphs()) baselines.push_back(g.baseLine);
  curve->RefreshCurve();
  auto bent = Bent();
  const AnimationCurve& c = curve->VertexCurve;
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 2.0f);
  EXPECT_NEAR(c.Evaluate(0.2501f) - c.Evaluate(0.2499f), 0.0f, 1e-6f);  // level at the top
  float lo = 1e9f;
  for (const Quad& q : flat) lo = std::min(lo, q.v[0].x);
  const float w = Width(flat), cs = curve->CurveScale;
  std::size_t highest = 0, quarter = 0;
  float highestY = -1e9f, quarterGap = 1e9f;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    const float midX = (flat[i].v[0].x + flat[i].v[2].x) * 0.5f;
    // The glyph's place across the text, from 0 at the left edge to 1 at the right, is the time at
    // which the curve is read.
    const float t = (midX - lo) / w;
    // A forward difference over 0.0001 of the width. The height change is multiplied by the scale
    // and the step by the width, so both are in text units before dividing.
    const float slope = (c.Evaluate(t + 0.0001f) - c.Evaluate(t)) * cs / (w * 0.0001f);
    const float tilt = Tilt(bent[i]);
    // remainder brings the difference into -180 to 180 degrees, so two equal directions a full
    // turn apart count as the same.
    EXPECT_NEAR(std::remainder(tilt - std::atan(slope) * 57.29578f, 360.0f), 0.0f, 0.5f) << "glyph " << i;
    // Where the flat baseline middle went: the bent corner 0 plus the turned offset from it.
    const glm::vec2 offset(midX - flat[i].v[0].x, baselines[0] - flat[i].v[0].y);
    const float a = tilt / 57.29578f;
    // Turns the flat offset by the measured tilt and adds it to the bent corner, which recovers
    // where the baseline middle went.
    const glm::vec2 p = glm::vec2(bent[i].v[0]) +
                        glm::vec2(offset.x * std::cos(a) - offset.y * std::sin(a), offset.x * std::sin(a) + offset.y * std::cos(a));
    EXPECT_NEAR(p.x, midX, 1e-3f);
    // The tolerance grows with the scale because the heights do: at the top the curve value 2
    // lifts by twice the scale.
    EXPECT_NEAR(p.y - baselines[0], c.Evaluate(t) * cs - 0.017f * cs, 1e-3f * cs);
    // Only the left half competes, so an equally high point further right cannot be chosen.
    if (t < 0.5f && p.y > highestY) highestY = p.y, highest = i;
    if (std::abs(t - 0.25f) < quarterGap) quarterGap = std::abs(t - 0.25f), quarter = i;
  }
  EXPECT_EQ(highest, quarter);  // the first top is a quarter in
}

TEST_F(CurvedTitle, RefreshingTwiceEqualsRefreshingOnce) {
  curve->VertexCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.03f, 0, 0}, {1, 0, 0, 0}});
  curve->RefreshCurve();
  auto once = Bent();
  const float scale = curve->CurveScale;
  curve->RefreshCurve();
  auto twice = Bent();
  EXPECT_FLOAT_EQ(curve->CurveScale, scale);
  ASSERT_EQ(once.size(), twice.size());
  // Exact equality is possible because each refresh starts from the flat mesh; bending the already
  // bent vertices would add a second lift.
  for (std::size_t i = 0; i < once.size(); ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(once[i].v[k], twice[i].v[k]);
}

TEST_F(CurvedTitle, TwiceTheWidthGivesAboutPiTimesTheScale) {
  curve->RefreshCurve();
  const float narrow = curve->CurveScale;
  text->fontSize = 2.0f;  // the same text, exactly twice as wide
  curve->RefreshCurve();
  // Doubling the width multiplies the scale by 2 to the power 1.65, about 3.138.
  EXPECT_NEAR(curve->CurveScale / narrow, std::pow(2.0f, 1.65f), 1e-3f);
  EXPECT_NEAR(curve->CurveScale / narrow, 3.14f, 0.01f);
}

TEST_F(CurvedTitle, EmptyAndBlankTextsBendNothingButStillRegenerate) {
  for (const char* s : {"", "    "}) {
    text->text = s;
    const std::uint64_t before = text->mesh().version;
    curve->RefreshCurve();
    // With no visible glyph the scale becomes 0, not the 1 it has before any refresh.
    EXPECT_FLOAT_EQ(curve->CurveScale, 0.0f) << '"' << s << '"';
    EXPECT_TRUE(text->mesh().vertices.empty());
    EXPECT_GT(text->mesh().version, before);  // regenerated and uploaded all the same
    for (const auto& g : text->glyphs()) EXPECT_FALSE(g.isVisible);
  }
}

TEST_F(CurvedTitle, CurveIsClampedOutsideItsKeys) {
  AnimationCurve c({{0, 0, 0, 0}, {1, 1, 0, 0}});
  c.postWrapMode = engine::WrapMode::Loop;
  c.preWrapMode = engine::WrapMode::PingPong;
  // This first shows that looping works on the plain curve, so the clamped results after the
  // refresh must come from RefreshCurve changing the modes.
  EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.25f), 1e-6f);
  curve->VertexCurve = c;
  curve->RefreshCurve();
  EXPECT_EQ(curve->VertexCurve.postWrapMode, engine::WrapMode::Clamp);
  EXPECT_EQ(curve->VertexCurve.preWrapMode, engine::WrapMode::Clamp);
  EXPECT_FLOAT_EQ(curve->VertexCurve.Evaluate(1.25f), 1.0f);
  EXPECT_FLOAT_EQ(curve->VertexCurve.Evaluate(-3.0f), 0.0f);
}

TEST_F(CurvedTitle, ANewTextNeedsARefreshToFollowItsWidth) {
  curve->VertexCurve = AnimationCurve({{0, 0.02f, 0, 0}, {1, 0.02f, 0, 0}});
  curve->RefreshCurve();
  const float before = curve->CurveScale;
  text->text = "TRY AGAIN AND AGAIN";
  // Bent reads glyphs(), which already lays out the new text, so the forced update that follows
  // gives the same first corner.
  auto flat = Bent();  // changing the text regenerates the mesh flat
  text->ForceMeshUpdate();
  auto regenerated = Bent();
  ASSERT_EQ(flat.size(), regenerated.size());
  EXPECT_EQ(flat[0].v[0], regenerated[0].v[0]);
  curve->RefreshCurve();
  EXPECT_GT(curve->CurveScale, before);
  EXPECT_GT(Centre(Bent()[0]).y, Centre(flat[0]).y);
}

TEST(CurvedTextAlone, WithoutATextNothingHappens) {
  engine::Scene scene("Bare");
  auto& obj = scene.CreateObject("NoText");
  auto* c = obj.AddComponent<CurvedText>();
  c->RefreshCurve();
  // Without a text component the refresh leaves the scale at its initial 1, unlike a blank text,
  // which sets it to 0.
  EXPECT_FLOAT_EQ(c->CurveScale, 1.0f);
}

class CurvedTitleScene : public testing_support::EngineTest {};

TEST_F(CurvedTitleScene, StartBendsTheDesignTextOnceWithTheSceneCurve) {
  std::filesystem::copy_file(std::filesystem::path(testing_support::RepoAssets()) / "fonts" / "fonts.json",
                             assets.path() / "fonts.json");
  std::filesystem::create_directories(assets.path() / "fonts");
  std::filesystem::rename(assets.path() / "fonts.json", assets.path() / "fonts" / "fonts.json");
  assets.Write("scenes/Card.json", R"({"objects": [
    {"name": "Title", "components": [
      {"type": "SdfText", "text": "LEVEL CLEARED", "fontSize": 0.5},
      {"type": "CurvedText", "VertexCurve": {"keys": [[0, 0], [0.5, 0.04], [1, 0]], "postWrapMode": "Loop"}}]}
  ]})");
  StartEngine(assets.str(), false);
  // The type has to be registered before the scene loads, since Card.json names CurvedText as a
  // component type.
  quenza::RegisterCurvedText(eng().registry());
  eng().LoadSceneNow("Card");
  auto* title = eng().activeScene()->Find("Title");
  auto* t = title->GetComponent<engine::SdfText>();
  auto* c = title->GetComponent<CurvedText>();
  ASSERT_EQ(c->VertexCurve.keys.size(), 3u);
  EXPECT_FLOAT_EQ(c->CurveScale, 1.0f);  // nothing bent before the start step
  Step();
  EXPECT_GT(c->CurveScale, 1.0f);
  EXPECT_EQ(c->VertexCurve.postWrapMode, engine::WrapMode::Clamp);
  // This is a copy of the vertices, so the comparisons after further steps are against a fixed
  // snapshot.
  const auto bent = t->mesh().vertices;
  Step(3);  // nothing runs per frame
  EXPECT_EQ(t->mesh().vertices, bent);
  // Regenerating the mesh flattens it again, which proves that the snapshot really was bent.
  t->ForceMeshUpdate();
  EXPECT_NE(t->mesh().vertices, bent);
}

}  // namespace
