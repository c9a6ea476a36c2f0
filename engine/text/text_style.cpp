// SDF text looks to and from materials.
#include "engine/text/text_style.h"

namespace engine {

// Copies an SDF text's look into a new material under fixed property names and reads it back by
// the same names, so both functions must change together when a property is added. Only the look
// travels: the font merely names the material, and applying a style leaves the text's font alone.
std::shared_ptr<Material> StyleMaterialOf(const SdfText& t) {
  auto m = std::make_shared<Material>();
  m->name = t.font + " style";
  m->shader = "Text";
  m->SetColor("_FaceColor", t.faceColor);
  m->SetColor("_OutlineColor", t.outlineColor);
  m->SetColor("_UnderlayColor", t.underlayColor);
  m->SetFloat("_OutlineWidth", t.outlineWidth);
  m->SetFloat("_UnderlayOffsetX", t.underlayOffset.x);
  m->SetFloat("_UnderlayOffsetY", t.underlayOffset.y);
  m->SetFloat("_UnderlayDilate", t.underlayDilate);
  m->SetFloat("_UnderlaySoftness", t.underlaySoftness);
  m->SetFloat("_UnderlayOn", t.underlay ? 1.0f : 0.0f);
  return m;
}

void ApplyStyleMaterial(SdfText& t, const Material& m) {
  auto colour = [&](const char* p, glm::vec4& out) {
    if (m.HasProperty(p)) out = m.GetColor(p);
  };
  auto number = [&](const char* p, float& out) {
    if (m.floats.count(p)) out = m.GetFloat(p);
  };
  colour("_FaceColor", t.faceColor);
  colour("_OutlineColor", t.outlineColor);
  colour("_UnderlayColor", t.underlayColor);
  number("_OutlineWidth", t.outlineWidth);
  number("_UnderlayOffsetX", t.underlayOffset.x);
  number("_UnderlayOffsetY", t.underlayOffset.y);
  number("_UnderlayDilate", t.underlayDilate);
  number("_UnderlaySoftness", t.underlaySoftness);
  // Only exactly 1 turns the underlay on, so 0.5 turns it off; an absent property keeps the
  // current setting.
  if (m.floats.count("_UnderlayOn")) t.underlay = m.GetFloat("_UnderlayOn") == 1.0f;
}

}  // namespace engine
