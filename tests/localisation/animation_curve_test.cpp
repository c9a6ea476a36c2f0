// The curve the curved text bends along: interpolation, tangents, wrapping and its scene-file form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/animation_curve.h"
#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnimationCurve;

// A curve is built from keys holding a time, a value and two tangents, and Evaluate interpolates
// between neighbouring keys. Outside the key range the wrap modes decide which time is read, with
// clamping as the default. The same curve can be loaded from JSON in a short list form or in an
// object form that also names the wrap modes.
TEST(AnimationCurve, PassesThroughKeysAndFollowsTangents) {
  AnimationCurve line({{0, 0, 2, 2}, {1, 2, 2, 2}});
  for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
  AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.0f);
  EXPECT_NEAR(bump.Evaluate(0.25f), 0.5f, 1e-5f);  // smooth step halfway
  EXPECT_NEAR(bump.Evaluate(0.5001f), bump.Evaluate(0.4999f), 1e-6f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{0.2f, 7, 0, 0}}).Evaluate(5.0f), 7.0f);
}

TEST(AnimationCurve, WrapsBeforeAndAfterItsKeys) {
  AnimationCurve c({{0, 0, 1, 1}, {1, 1, 1, 1}});
  EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 1.0f);
  c.postWrapMode = engine::WrapMode::Loop;
  // Loop keeps the fraction of the key range, so 2.25 reads as 0.25; PingPong runs backwards on
  // every second pass, so 1.25 reads as 0.75.
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  c.postWrapMode = engine::WrapMode::PingPong;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  c.preWrapMode = engine::WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurve, LoadsFromSceneFiles) {
  engine::Scene scene("S");
  engine::LoadContext ctx{scene, nullptr, "file", "Obj", "VertexCurve"};
  AnimationCurve c;
  engine::FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse("[[1, 5], [0, 1, 0.5, 0.5]]"), ctx);
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);  // sorted by time
  EXPECT_FLOAT_EQ(c.keys[0].outTangent, 0.5f);
  // Loading into a curve that already has keys replaces them, so the first value is now 2.
  engine::FieldTraits<AnimationCurve>::Load(
      c, nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 2}], "preWrapMode": "PingPong"})"), ctx);
  EXPECT_EQ(c.preWrapMode, engine::WrapMode::PingPong);
  EXPECT_FLOAT_EQ(c.keys[0].value, 2.0f);
  // The rejected forms are an unknown wrap name, a key of three numbers, a key with an unknown
  // field and a bare number.
  for (const char* bad : {R"({"keys": [], "postWrapMode": "Sometimes"})", "[[1, 2, 3]]", R"([{"when": 1}])", "5"})
    EXPECT_THROW(engine::FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse(bad), ctx), engine::LoadError)
        << bad;
}

}  // namespace
