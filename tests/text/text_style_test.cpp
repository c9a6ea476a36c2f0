// SDF text looks carried by materials: a round trip, and a partial style that changes only what it names.
#include <gtest/gtest.h>

#include "engine/text/text_style.h"

namespace {

TEST(TextStyle, RoundTripsThroughAMaterial) {
  auto from = std::make_shared<engine::SdfText>();
  from->faceColor = {1, 0.5f, 0, 1};
  from->outlineColor = {0, 0, 1, 1};
  from->outlineWidth = 0.3f;
  from->underlay = true;
  from->underlayColor = {0, 0, 0, 0.4f};
  // The two parts differ in size and sign, so swapping them or losing the sign would show.
  from->underlayOffset = {0.5f, -0.75f};
  from->underlayDilate = 0.2f;
  from->underlaySoftness = 0.6f;
  // The look travels only through the material: one call writes the fields into it and the other
  // reads them back into a second text.
  auto style = engine::StyleMaterialOf(*from);
  EXPECT_EQ(style->shader, "Text");
  auto to = std::make_shared<engine::SdfText>();
  // Set on the target alone, so a style that carried a font would overwrite it.
  to->font = "NotoSansMonoCJKscBold_Jap_SDF";
  engine::ApplyStyleMaterial(*to, *style);
  EXPECT_EQ(to->faceColor, from->faceColor);
  EXPECT_EQ(to->outlineColor, from->outlineColor);
  EXPECT_FLOAT_EQ(to->outlineWidth, 0.3f);
  EXPECT_TRUE(to->underlay);
  EXPECT_EQ(to->underlayColor, from->underlayColor);
  EXPECT_EQ(to->underlayOffset, from->underlayOffset);
  EXPECT_FLOAT_EQ(to->underlayDilate, 0.2f);
  EXPECT_FLOAT_EQ(to->underlaySoftness, 0.6f);
  EXPECT_EQ(to->font, "NotoSansMonoCJKscBold_Jap_SDF");  // the font is not part of the look
}

TEST(TextStyle, APartialStyleChangesOnlyWhatItNames) {
  // Only two properties are set, so the others must be treated as absent and not as zero.
  engine::Material m;
  m.SetColor("_OutlineColor", {1, 0, 0, 1});
  m.SetFloat("_OutlineWidth", 0.5f);
  auto t = std::make_shared<engine::SdfText>();
  // A colour set beforehand shows whether the missing face colour property leaves it alone.
  t->faceColor = {0, 1, 0, 1};
  engine::ApplyStyleMaterial(*t, m);
  EXPECT_EQ(t->outlineColor, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(t->outlineWidth, 0.5f);
  EXPECT_EQ(t->faceColor, glm::vec4(0, 1, 0, 1));
  // Missing underlay properties must not switch the underlay on.
  EXPECT_FALSE(t->underlay);
}

}  // namespace
