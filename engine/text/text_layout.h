// Lays a string out in a font: lines, alignment in a box, glyph quads and per-glyph facts.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/render/text.h"

namespace engine {

class Font;

struct TextLayoutSettings {
  std::u32string_view text;
  float size = 1.0f;         // local units per em
  TextAlignment alignment = TextAlignment::Center;
  glm::vec2 box{0.0f};       // centred on the origin; zero: the alignment is an anchor at the origin
  bool wrap = false;         // break lines that would overflow box.x (at spaces, or between CJK characters)
  float lineSpacing = 1.0f;  // multiplier of the font's line height
};

struct TextLayoutResult {
  std::vector<GlyphInfo> glyphs;  // one per character, in text order
  std::vector<TextSubMesh> subMeshes;
  float width = 0.0f, height = 0.0f;  // widest line and the block's height
  int lineCount = 0;
};

// Fills mesh (quads, corners bottom-left, top-left, top-right, bottom-right) and returns the facts.
TextLayoutResult LayOutText(Font& font, const TextLayoutSettings& settings, Mesh& mesh);
// Only the extents (no mesh): for auto-sizing.
TextLayoutResult MeasureText(Font& font, const TextLayoutSettings& settings);
// The largest size in [minSize, maxSize] at which the text fits the box (minSize when none does).
float FitTextSize(Font& font, TextLayoutSettings settings, float minSize, float maxSize);

}  // namespace engine
