// The look of an SDF text in material form, as style materials in scene files carry it, so a
// text that changes font can keep (or take over) another material's outline, colours and effects.
//
// Properties: colours "_FaceColor", "_OutlineColor", "_UnderlayColor"; numbers "_OutlineWidth",
// "_UnderlayOffsetX", "_UnderlayOffsetY", "_UnderlayDilate", "_UnderlaySoftness", "_UnderlayOn" (1 or 0).
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/text.h"

namespace engine {

// A "Text" material holding the text's current look.
std::shared_ptr<Material> StyleMaterialOf(const SdfText& text);
// Takes over every look property the material has; the others stay as they are.
void ApplyStyleMaterial(SdfText& text, const Material& style);

}  // namespace engine
