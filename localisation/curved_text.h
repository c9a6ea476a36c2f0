// Bends a title text along a curve: each visible glyph is lifted to the curve's height at its
// place across the text and turned to follow the curve's slope.
#pragma once

#include "engine/core/animation_curve.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/text.h"
#include "localisation/refits_to_text.h"

namespace quenza {

class CurvedText : public engine::Component, public RefitsToText {
 public:
  CurvedText();

  // Height of the bend across the text: time 0 at the left edge, 1 at the right edge.
  engine::AnimationCurve VertexCurve;
  // Multiplier of the curve's values; every RefreshCurve sets it from the text's width.
  float CurveScale = 1.0f;

  // Rebuilds the text's glyph mesh flat and bends it; call after every change of the text.
  void RefreshCurve() override;

  void Awake() override;
  void Start() override;

 private:
  engine::SdfText* m_TextComponent = nullptr;
};

void RegisterCurvedText(engine::ComponentRegistry& registry);

}  // namespace quenza
